// Runs the real game on the headless backend for one test, and acts as its player.
#include "GameFixture.h"

#include <Preferences.h>
#include <Tile.h>
#include <TileView.h>

#include <Bitmap.h>
#include <LooperRegistry.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <OS.h>
#include <Roster.h>
#include <TranslationUtils.h>
#include <View.h>
#include <Window.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace fs = std::filesystem;

std::string BackgroundsFolder()
{
    return (fs::read_symlink("/proc/self/exe").parent_path() / "backgrounds").string();
}

std::unique_ptr<BBitmap> GameFixture::StartOnBackground(const char* file)
{
    BMessage settings;
    settings.AddString("background", file);
    WriteSettings(settings);
    Start();
    return std::unique_ptr<BBitmap>(
        BTranslationUtils::GetBitmapFile((BackgroundsFolder() + "/" + file).c_str()));
}

void GameFixture::SetUp()
{
    std::string pattern = (fs::temp_directory_path() / "quadrel-game-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    fConfig = pattern;
    setenv("XDG_CONFIG_HOME", fConfig.c_str(), 1);
    // The player's own backgrounds folder lies in here too, and does not exist until a test
    // makes it: the real user's pictures must not reach the menu.
    setenv("XDG_DATA_HOME", (fConfig + "/data").c_str(), 1);
    // Settings live in a global message; a test in the same process must not see the last.
    gPreferences.MakeEmpty();
    gPreferences.what = 0;
}

void GameFixture::TearDown()
{
    if (fStarted && fRun && !fRun->WaitUntilDone(0))
        Quit();
    fRun.reset();
    fApp.reset();
    std::error_code ignored;
    fs::remove_all(fConfig, ignored);
}

void GameFixture::WriteSettings(const BMessage& settings) const
{
    std::string bytes(size_t(settings.FlattenedSize()), '\0');
    ASSERT_EQ(settings.Flatten(bytes.data(), ssize_t(bytes.size())), B_OK);
    WriteSettingsBytes(bytes);
}

void GameFixture::WriteSettingsBytes(const std::string& bytes) const
{
    std::ofstream out(SettingsPath(), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    ASSERT_TRUE(out.good());
}

bool GameFixture::ReadSettings(BMessage* settings) const
{
    std::ifstream in(SettingsPath(), std::ios::binary);
    if (!in)
        return false;
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return settings->Unflatten(bytes.data(), bytes.size()) == B_OK;
}

std::string GameFixture::StoredBackground()
{
    Quit();
    BMessage settings;
    EXPECT_TRUE(ReadSettings(&settings));
    const char* name = nullptr;
    if (settings.FindString("background", &name) != B_OK)
        return "(none)";
    EXPECT_EQ(settings.CountNames(B_ANY_TYPE), 4);
    return name;
}

void GameFixture::Start()
{
    BPrivate::UseHeadlessBackend(fScale, fPlaceWindows);
    fApp = std::make_unique<App>();
    fRun = std::make_unique<BPrivate::HeadlessRun>(fApp.get());
    fStarted = true;
    Idle();
    ASSERT_TRUE(BPrivate::FindHeadlessWindow("Quadrel", &fGame));
    ASSERT_TRUE(fGame.shown);
}

void GameFixture::Quit()
{
    std::vector<int32> loopers;
    for (const BPrivate::HeadlessWindow& window : BPrivate::HeadlessWindows())
        loopers.push_back(window.looper->LooperId());

    BPrivate::InjectCloseRequest(fGame.id);
    ASSERT_TRUE(fRun->WaitUntilDone(5000000));
    fRun.reset();
    // Run ends as soon as the last window has left the desktop, while its thread may still be
    // tearing the window down; the application must outlive that.
    const bigtime_t deadline = system_time() + 5000000;
    for (int32 id : loopers) {
        while (BPrivate::LooperRegistry::Exists(id) && system_time() < deadline)
            usleep(1000);
    }
    fApp.reset();
    fStarted = false;
}

void GameFixture::Idle()
{
    std::string why;
    ASSERT_TRUE(BPrivate::WaitForIdle(5000000, &why)) << why;
}

BRect GameFixture::GameFrame() const
{
    BPrivate::HeadlessWindow info;
    EXPECT_TRUE(BPrivate::FindHeadlessWindow("Quadrel", &info));
    return info.frame;
}

BView* GameFixture::BackView() const
{
    GameWindow()->Lock();
    BView* view = GameWindow()->FindView("background");
    GameWindow()->Unlock();
    return view;
}

BMenuBar* GameFixture::MenuBar() const
{
    GameWindow()->Lock();
    BMenuBar* bar = dynamic_cast<BMenuBar*>(GameWindow()->FindView("menubar"));
    GameWindow()->Unlock();
    return bar;
}

int32 GameFixture::GridSize() const
{
    GameWindow()->Lock();
    const int32 views = BackView()->CountChildren() - 1;
    GameWindow()->Unlock();
    int32 size = 0;
    while (2 * (size + 1) * (size + 1) <= views)
        size++;
    return size;
}

BView* GameFixture::ChildOfBackView(int32 index) const
{
    GameWindow()->Lock();
    BView* child = BackView()->ChildAt(index);
    GameWindow()->Unlock();
    return child;
}

// Children of the background view: the menu bar, then per row the left grid's views and
// then the right grid's.
TileView* GameFixture::Left(int32 index) const
{
    const int32 size = GridSize();
    const int32 row = index / size, column = index % size;
    return dynamic_cast<TileView*>(ChildOfBackView(1 + row * 2 * size + column));
}

TileContent GameFixture::Of(TileView* view) const
{
    GameWindow()->Lock();
    const Tile* tile = view->GetTile();
    const TileContent content{tile->left,   tile->top, tile->right,
                              tile->bottom, tile->id,  tile->IsEmpty()};
    GameWindow()->Unlock();
    return content;
}

TileView* GameFixture::RightHolding(uint16 id) const
{
    const int32 cells = GridSize() * GridSize();
    for (int32 i = 0; i < cells; i++) {
        const TileContent content = Of(Right(i));
        if (!content.empty && content.id == id)
            return Right(i);
    }
    return nullptr;
}

TileView* GameFixture::Right(int32 index) const
{
    const int32 size = GridSize();
    const int32 row = index / size, column = index % size;
    return dynamic_cast<TileView*>(ChildOfBackView(1 + row * 2 * size + size + column));
}

BRect GameFixture::ScreenFrame(BView* view) const
{
    GameWindow()->Lock();
    const BRect frame = view->ConvertToScreen(view->Bounds());
    GameWindow()->Unlock();
    return frame;
}

BPoint GameFixture::ScreenCenter(BView* view) const
{
    const BRect frame = ScreenFrame(view);
    return BPoint(std::floor((frame.left + frame.right) / 2),
                  std::floor((frame.top + frame.bottom) / 2));
}

void GameFixture::Click(BPoint screen, int32 buttons)
{
    BPrivate::InjectMouseMove(screen);
    BPrivate::InjectMouseDown(screen, buttons);
    BPrivate::InjectMouseUp(screen, buttons);
    Idle();
}

void GameFixture::Drag(BView* from, BView* to) const
{
    const BPoint start = ScreenCenter(from);
    const BPoint end = ScreenCenter(to);
    BPrivate::InjectMouseMove(start);
    BPrivate::InjectMouseDown(start);
    Idle();
    // A few steps on the way, as a hand would move.
    for (int step = 1; step <= 4; step++) {
        const float t = step / 4.0f;
        BPrivate::InjectMouseMove(
            BPoint(start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t), 1);
    }
    BPrivate::InjectMouseUp(end);
    Idle();
}

BMenu* GameFixture::GameMenu() const
{
    GameWindow()->Lock();
    BMenu* menu = MenuBar()->SubmenuAt(0);
    GameWindow()->Unlock();
    return menu;
}

BMenu* GameFixture::Submenu(const char* label) const
{
    BMenu* game = GameMenu();
    GameWindow()->Lock();
    BMenu* found = nullptr;
    for (int32 i = 0; i < game->CountItems(); i++) {
        BMenuItem* item = game->ItemAt(i);
        if (item->Submenu() != nullptr && std::string(item->Label()) == label)
            found = item->Submenu();
    }
    GameWindow()->Unlock();
    return found;
}

std::string GameFixture::Marked(const char* submenu) const
{
    BMenu* menu = Submenu(submenu);
    GameWindow()->Lock();
    BMenuItem* item = menu->FindMarked();
    const std::string label = item != nullptr ? item->Label() : "";
    GameWindow()->Unlock();
    return label;
}

std::vector<std::string> GameFixture::Labels(BMenu* menu) const
{
    GameWindow()->Lock();
    std::vector<std::string> labels;
    for (const BPrivate::MenuEntry& entry : menu->Entries())
        labels.push_back(entry.separator ? "-" : entry.label);
    GameWindow()->Unlock();
    return labels;
}

// The frame of the menu opened last: the topmost shown popup, or where menus open inside the
// window, its topmost overlay.
static bool TopMenuFrame(int32 windowId, BRect* out)
{
    bool found = false;
    for (const BPrivate::HeadlessWindow& window : BPrivate::HeadlessWindows()) {
        if (window.shown && window.popup) {
            *out = window.frame;
            found = true;
        }
    }
    if (found)
        return true;
    const std::vector<BRect> overlays = BPrivate::OverlayFrames(windowId);
    if (overlays.empty())
        return false;
    *out = overlays.back();
    return true;
}

void GameFixture::ChooseMenu(const std::vector<std::string>& path) const
{
    ChooseMenuOf(0, path);
}

void GameFixture::ChooseMenuOf(int32 titleIndex, const std::vector<std::string>& path) const
{
    BMenuBar* bar = MenuBar();
    GameWindow()->Lock();
    const std::vector<BPrivate::MenuEntry> titles = bar->Entries();
    ASSERT_GT(int32(titles.size()), titleIndex);
    const BRect title = bar->ConvertToScreen(titles[size_t(titleIndex)].frame);
    BMenu* menu = bar->SubmenuAt(titleIndex);
    GameWindow()->Unlock();

    Click(BPoint(std::floor((title.left + title.right) / 2),
                 std::floor((title.top + title.bottom) / 2)));

    for (const std::string& label : path) {
        BRect popup;
        ASSERT_TRUE(TopMenuFrame(fGame.id, &popup)) << "no open menu for " << label;
        GameWindow()->Lock();
        const std::vector<BPrivate::MenuEntry> entries = menu->Entries();
        BRect frame;
        int32 index = -1;
        for (size_t i = 0; i < entries.size(); i++) {
            if (!entries[i].separator && entries[i].label == label) {
                frame = entries[i].frame;
                index = int32(i);
            }
        }
        BMenu* next = index >= 0 ? menu->SubmenuAt(index) : nullptr;
        GameWindow()->Unlock();
        ASSERT_GE(index, 0) << "no item " << label;

        const BPoint point(popup.left + std::floor((frame.left + frame.right) / 2),
                           popup.top + std::floor((frame.top + frame.bottom) / 2));
        BPrivate::InjectMouseMove(point);
        Idle();
        if (next != nullptr) {
            menu = next;
            continue;
        }
        BPrivate::InjectMouseDown(point);
        BPrivate::InjectMouseUp(point);
        Idle();
    }
}

bool GameFixture::ModalWindow(BPrivate::HeadlessWindow* out)
{
    return BPrivate::FindShownModalWindow(out);
}

rgb_color GameFixture::Pixel(int32 x, int32 y) const
{
    return BPrivate::ReadPixel(fGame.id, x, y);
}
