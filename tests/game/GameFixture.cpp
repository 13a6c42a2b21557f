// Runs the real game on the headless backend for one test, and acts as its player.
#include "GameFixture.h"

#include <Preferences.h>
#include <Tile.h>
#include <TileView.h>

#include <Alert.h>
#include <Bitmap.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <TranslationUtils.h>
#include <View.h>
#include <Window.h>

#include <fstream>
#include <iterator>

// The background has to be in the settings file before the game starts, so the order here is
// write, start, read. The returned picture is the test's own reading of the file, not the game's
// bitmap, and the caller owns it.
std::unique_ptr<BBitmap> GameFixture::StartOnBackground(const char* file)
{
    BMessage settings;
    settings.AddString("background", file);
    WriteSettings(settings);
    Start();
    return std::unique_ptr<BBitmap>(
        BTranslationUtils::GetBitmapFile((BackgroundsFolder() + "/" + file).c_str()));
}

// Only the harness is made here. The game waits for Start(), which leaves a test room to write
// settings first.
void GameFixture::SetUp()
{
    fGame = std::make_unique<GameHarness>();
    fConfig = fGame->ConfigFolder();
}

void GameFixture::TearDown()
{
    // A test may have ended the game itself, as StoredBackground() does, and then there is nothing
    // left to quit.
    if (fGame->Running())
        Quit();
    // The harness removes the settings folder with it.
    fGame.reset();
}

void GameFixture::WriteSettings(const BMessage& settings) const
{
    std::string bytes(size_t(settings.FlattenedSize()), '\0');
    // An ASSERT in a helper leaves only that helper: the failure is recorded, but the calling test
    // runs on.
    ASSERT_EQ(settings.Flatten(bytes.data(), ssize_t(bytes.size())), B_OK);
    WriteSettingsBytes(bytes);
}

void GameFixture::WriteSettingsBytes(const std::string& bytes) const
{
    // Truncating drops the old contents, so a shorter message leaves no stale bytes behind it.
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

int8 GameFixture::StoredInt8(const char* name) const
{
    BMessage settings;
    int8 value = 0;
    EXPECT_TRUE(ReadSettings(&settings));
    EXPECT_EQ(settings.FindInt8(name, &value), B_OK) << name;
    return value;
}

std::string GameFixture::StoredBackground()
{
    // The file is read only after the game has ended, so it holds what was saved on the way out.
    Quit();
    BMessage settings;
    EXPECT_TRUE(ReadSettings(&settings));
    const char* name = nullptr;
    if (settings.FindString("background", &name) != B_OK)
        return "(none)";
    EXPECT_EQ(settings.CountNames(B_ANY_TYPE), 4);
    // The pointer leads into the local message; the conversion to std::string copies the text
    // before that message is destroyed.
    return name;
}

void GameFixture::Start()
{
    // The display members are read at this moment, so changes to them, such as UseLargeScreen(),
    // must come before Start().
    ASSERT_TRUE(fGame->Start(fScale, fPlaceWindows, fScreen, fWorkArea))
        << "the game window did not come up";
}

void GameFixture::Quit()
{
    ASSERT_TRUE(fGame->Quit()) << "the game did not end";
}

void GameFixture::Idle()
{
    std::string why;
    ASSERT_TRUE(GameHarness::Idle(&why)) << why;
}

BView* GameFixture::BackView() const
{
    // Looper locks nest, so a test that already holds the window's lock can call this too.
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

// Null for an index outside the grid: on a 3 by 3 board, 0 to 8 are valid and 9 gives null.
TileView* GameFixture::ViewOf(bool left, int32 index) const
{
    const BoardCopy board = fGame->Board();
    const std::vector<TileView*>& views = left ? board.leftViews : board.rightViews;
    return index >= 0 && size_t(index) < views.size() ? views[size_t(index)] : nullptr;
}

TileView* GameFixture::Left(int32 index) const
{
    return ViewOf(true, index);
}

TileView* GameFixture::Right(int32 index) const
{
    return ViewOf(false, index);
}

// The view must not be null, so a result of Left() or Right() that may be missing needs a check
// first.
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
    const BoardCopy board = fGame->Board();
    // Tiles and views share one index, so the match at i names the view at i. Empty cells are
    // passed over whatever id they carry.
    for (size_t i = 0; i < board.right.size(); i++) {
        if (!board.right[i].empty && board.right[i].id == id)
            return board.rightViews[i];
    }
    return nullptr;
}

void GameFixture::Click(BPoint screen, int32 buttons) const
{
    ASSERT_TRUE(fGame->Click(screen, buttons))
        << "the game did not come back to idle after the click";
}

void GameFixture::Drag(BView* from, BView* to) const
{
    // Both centres are worked out before the press, so the drop point does not follow a view that
    // moves during the drag.
    ASSERT_TRUE(fGame->Drag(ScreenCenter(from), ScreenCenter(to), 4))
        << "the game did not come back to idle after the drag";
}

void GameFixture::ChooseMenuOf(int32 titleIndex, const std::vector<std::string>& path) const
{
    std::string why;
    ASSERT_TRUE(fGame->ChooseMenuOf(titleIndex, path, &why)) << why;
}

std::string GameFixture::Marked(const char* submenu) const
{
    BMenu* menu = Submenu(submenu);
    GameWindow()->Lock();
    BMenuItem* item = menu->FindMarked();
    // The label is copied while the lock is held, so the result does not depend on the menu item
    // afterwards.
    const std::string label = item != nullptr ? item->Label() : "";
    GameWindow()->Unlock();
    return label;
}

bool GameFixture::ModalWindow(BPrivate::HeadlessWindow* out)
{
    BPrivate::HeadlessWindow unused;
    return BPrivate::FindShownModalWindow(out != nullptr ? out : &unused);
}

BAlert* GameFixture::ModalAlert()
{
    BPrivate::HeadlessWindow shown;
    // The cast gives null for a modal window of another kind, such as a plain picture window.
    return ModalWindow(&shown) ? dynamic_cast<BAlert*>(shown.window) : nullptr;
}

rgb_color GameFixture::Pixel(int32 x, int32 y) const
{
    return BPrivate::ReadPixel(fGame->WindowId(), x, y);
}
