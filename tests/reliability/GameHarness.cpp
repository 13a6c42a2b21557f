// Runs the real game on the headless backend and acts as its player.
#include "GameHarness.h"

#include <Preferences.h>
#include <Tile.h>
#include <TileView.h>

#include <LooperRegistry.h>
#include <Menu.h>
#include <MenuBar.h>
#include <OS.h>
#include <View.h>
#include <Window.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

// /proc/self/exe links to the running binary, so the result does not depend on the working
// directory. read_symlink throws if the link cannot be read.
std::string BackgroundsBesideProgram()
{
    return (fs::read_symlink("/proc/self/exe").parent_path() / "backgrounds").string();
}

GameHarness::GameHarness(const std::string& config) : fConfig(config)
{
    // An empty config asks for a private folder. mkdtemp replaces the X's in place, so the string
    // must be writable and afterwards holds the real path; fOwnConfig records that the destructor
    // has to delete it.
    if (fConfig.empty()) {
        std::string pattern = (fs::temp_directory_path() / "quadrel-reliability-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            std::abort();
        }
        fConfig = pattern;
        fOwnConfig = true;
    }
    // This changes the whole process and replaces an earlier value, so the harness constructed
    // last decides the folder. It has to happen before Start, which leads to the settings being
    // read.
    setenv("XDG_CONFIG_HOME", fConfig.c_str(), 1);
}

// The game is stopped before its folder goes, so no game thread still uses the files. The
// error_code form keeps a failed removal from throwing out of the destructor.
GameHarness::~GameHarness()
{
    if (fRun)
        Quit();
    if (fOwnConfig) {
        std::error_code ignored;
        fs::remove_all(fConfig, ignored);
    }
}

// The backend is chosen before App is constructed, and the run is created on the finished App. On
// failure both stay in place, and the destructor ends them through Quit. fGame is a snapshot taken
// once the game is idle; the other methods use its window and id.
bool GameHarness::Start()
{
    // The settings are one global message; each start must read its file afresh.
    gPreferences.MakeEmpty();
    gPreferences.what = 0;
    BPrivate::UseHeadlessBackend();
    fApp = std::make_unique<App>();
    fRun = std::make_unique<BPrivate::HeadlessRun>(fApp.get());
    if (!Idle())
        return false;
    if (!BPrivate::FindHeadlessWindow("Quadrel", &fGame))
        return false;
    return fGame.shown;
}

bool GameHarness::Quit()
{
    // The ids are collected before the close request, because closed windows drop out of the list
    // and could no longer be waited for.
    std::vector<int32> loopers;
    for (const BPrivate::HeadlessWindow& window : BPrivate::HeadlessWindows())
        loopers.push_back(window.looper->LooperId());
    BPrivate::InjectCloseRequest(fGame.id);
    const bool ended = fRun->WaitUntilDone(10000000);
    fRun.reset();
    // Run returns once the last window has left the desktop, while its thread may still be
    // tearing the window down; the application has to outlive that.
    const bigtime_t deadline = system_time() + 10000000;
    // All loopers share one deadline, so this loop waits about ten seconds in total, not per
    // window. Once it has passed, the App is destroyed regardless, and the result tells only
    // whether the run ended.
    for (int32 id : loopers) {
        while (BPrivate::LooperRegistry::Exists(id) && system_time() < deadline)
            usleep(200);
    }
    fApp.reset();
    // Drops the pointer to the window that is gone; Start can then be called again on the same
    // harness and config folder.
    fGame = BPrivate::HeadlessWindow();
    return ended;
}

bool GameHarness::Idle(std::string* why, bigtime_t timeout)
{
    return BPrivate::WaitForIdle(timeout, why);
}

BoardCopy GameHarness::Board() const
{
    BoardCopy board;
    BWindow* window = fGame.window;
    // Without the lock the window's thread could change views during the copy. If it cannot be
    // had, the caller gets a default BoardCopy.
    if (!window->Lock())
        return board;
    BView* back = window->FindView("background");
    // Children of the background view: the menu bar, then per row the left grid's views
    // and then the right grid's.
    const int32 views = back->CountChildren() - 1;
    // Finds the largest size whose two grids fit into the views: 32 views give 4, since 2 * 4 * 4
    // is 32 and 2 * 5 * 5 is 50.
    int32 size = 0;
    while (2 * (size + 1) * (size + 1) <= views)
        size++;
    board.size = size;
    for (int32 i = 0; i < 2 * size * size; i++) {
        auto* view = dynamic_cast<TileView*>(back->ChildAt(1 + i));
        // With size 4 a row spans 8 views: 0 to 3 go left, 4 to 7 right, 8 to 11 left again. Each
        // list thus runs row by row. A child that is no TileView is stored as a null view, which
        // keeps the indices aligned.
        const bool left = (i % (2 * size)) < size;
        CellContent content;
        // An empty cell is just empty, whatever id it kept from its last content.
        if (view != nullptr && !view->GetTile()->IsEmpty()) {
            const Tile* tile = view->GetTile();
            content = CellContent{tile->left,   tile->top, tile->right,
                                  tile->bottom, tile->id,  tile->IsEmpty()};
        }
        (left ? board.left : board.right).push_back(content);
        (left ? board.leftViews : board.rightViews).push_back(view);
    }
    window->Unlock();
    return board;
}

// Asks the backend again, because the frame kept in fGame dates from Start. A window that is not
// found gives a default BRect.
BRect GameHarness::Frame() const
{
    BPrivate::HeadlessWindow info;
    if (!BPrivate::FindHeadlessWindow("Quadrel", &info))
        return BRect();
    return info.frame;
}

// Rounded down to whole pixels: edges at 10 and 59 give 34, not 34.5.
BPoint GameHarness::ScreenCenter(BView* view) const
{
    fGame.window->Lock();
    const BRect frame = view->ConvertToScreen(view->Bounds());
    fGame.window->Unlock();
    return BPoint(std::floor((frame.left + frame.right) / 2),
                  std::floor((frame.top + frame.bottom) / 2));
}

// The press is handled before the pointer moves, so the moves reach a game that already knows of
// it. Going from 10 to 30 in 4 steps visits 15, 20, 25 and 30.
bool GameHarness::Drag(BPoint from, BPoint to, int steps) const
{
    BPrivate::InjectMouseMove(from);
    BPrivate::InjectMouseDown(from);
    if (!Idle())
        return false;
    for (int step = 1; step <= steps; step++) {
        const float t = float(step) / float(steps);
        BPrivate::InjectMouseMove(BPoint(std::floor(from.x + (to.x - from.x) * t),
                                         std::floor(from.y + (to.y - from.y) * t)),
                                  1);
    }
    BPrivate::InjectMouseUp(to);
    return Idle();
}

bool GameHarness::Click(BPoint screen) const
{
    BPrivate::InjectMouseMove(screen);
    BPrivate::InjectMouseDown(screen);
    BPrivate::InjectMouseUp(screen);
    return Idle();
}

// The lock is released before returning, so a caller must lock the window again before reading the
// menu. Null means there is no menu bar or no first submenu.
BMenu* GameHarness::GameMenu() const
{
    fGame.window->Lock();
    auto* bar = dynamic_cast<BMenuBar*>(fGame.window->FindView("menubar"));
    BMenu* menu = bar != nullptr ? bar->SubmenuAt(0) : nullptr;
    fGame.window->Unlock();
    return menu;
}

// The topmost shown popup: the menu opened last.
static bool TopPopup(BPrivate::HeadlessWindow* out)
{
    // The loop runs on after a match, so the last matching window in the list wins.
    bool found = false;
    for (const BPrivate::HeadlessWindow& window : BPrivate::HeadlessWindows()) {
        if (window.shown && window.popup) {
            *out = window;
            found = true;
        }
    }
    return found;
}

bool GameHarness::ChooseMenu(const std::vector<std::string>& path) const
{
    // Everything needed from the bar is copied under the lock, which is released before the click:
    // the window's thread needs the lock to handle it, and waiting for idle while holding it would
    // stall.
    fGame.window->Lock();
    auto* bar = dynamic_cast<BMenuBar*>(fGame.window->FindView("menubar"));
    const std::vector<BPrivate::MenuEntry> titles = bar->Entries();
    const BRect title = titles.empty() ? BRect() : bar->ConvertToScreen(titles[0].frame);
    BMenu* menu = bar->SubmenuAt(0);
    fGame.window->Unlock();
    if (titles.empty())
        return false;
    if (!Click(BPoint(std::floor((title.left + title.right) / 2),
                      std::floor((title.top + title.bottom) / 2))))
        return false;

    // In each round menu and the top popup must be the same level; both move on together when a
    // submenu opens.
    for (const std::string& label : path) {
        BPrivate::HeadlessWindow popup;
        if (!TopPopup(&popup))
            return false;
        fGame.window->Lock();
        const std::vector<BPrivate::MenuEntry> entries = menu->Entries();
        BRect frame;
        int32 index = -1;
        // "#n" names the nth entry, for menus whose labels repeat.
        if (label.size() > 1 && label[0] == '#') {
            // Counts from zero and includes separators: in the Background menu, where \"None\" and
            // a separator come first, \"#2\" is the first picture. A number out of range or on a
            // separator leaves index at -1, and the text is then tried as a plain label. stoul
            // throws if no number follows.
            const size_t at = std::stoul(label.substr(1));
            if (at < entries.size() && !entries[at].separator)
                index = int32(at);
        }
        for (size_t i = 0; i < entries.size() && index < 0; i++) {
            if (!entries[i].separator && entries[i].label == label)
                index = int32(i);
        }
        if (index >= 0)
            frame = entries[size_t(index)].frame;
        BMenu* next = index >= 0 ? menu->SubmenuAt(index) : nullptr;
        fGame.window->Unlock();
        if (index < 0)
            return false;
        // Entry frames are relative to the popup, so its origin is added: a popup at 100 with an
        // entry from 0 to 81 gives 140.
        const BPoint point(popup.frame.left + std::floor((frame.left + frame.right) / 2),
                           popup.frame.top + std::floor((frame.top + frame.bottom) / 2));
        BPrivate::InjectMouseMove(point);
        if (!Idle())
            return false;
        // Moving onto the entry is enough to open its submenu, which the next round finds as the
        // top popup.
        if (next != nullptr) {
            menu = next;
            continue;
        }
        // An entry without a submenu ends the walk, and labels after it in the path are ignored.
        BPrivate::InjectMouseDown(point);
        BPrivate::InjectMouseUp(point);
        return Idle();
    }
    // Reached when the path is empty or ends on a submenu: nothing was chosen, and the menus are
    // left open.
    return false;
}

std::vector<std::string> GameHarness::BackgroundLabels() const
{
    BMenu* game = GameMenu();
    std::vector<std::string> labels;
    fGame.window->Lock();
    for (int32 i = 0; i < game->CountItems(); i++) {
        BMenu* sub = game->SubmenuAt(i);
        // Name may be null, and building a std::string from null is undefined, hence the empty
        // fallback.
        if (sub == nullptr || std::string(sub->Name() ? sub->Name() : "") != "Background")
            continue;
        for (const BPrivate::MenuEntry& entry : sub->Entries())
            labels.push_back(entry.separator ? "-" : entry.label);
    }
    fGame.window->Unlock();
    return labels;
}

// Reads the settings in memory, not the file. FindString hands out a pointer into the message, so
// the text is copied before the lock is released.
std::string GameHarness::StoredBackground() const
{
    fGame.window->Lock();
    const char* name = nullptr;
    std::string value = gPreferences.FindString("background", &name) == B_OK && name != nullptr
                            ? std::string(name)
                            : "(none)";
    fGame.window->Unlock();
    return value;
}
