// Runs the real game on the headless backend and acts as its player.
#include "GameHarness.h"

#include <Preferences.h>
#include <Tile.h>
#include <TileView.h>

#include <LooperRegistry.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <OS.h>
#include <View.h>
#include <Window.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

std::string BackgroundsBesideProgram()
{
    // The link names the running binary itself, so the result doesn't depend on the working
    // directory. This overload throws if the link can't be read.
    return (fs::read_symlink("/proc/self/exe").parent_path() / "backgrounds").string();
}

std::vector<std::string> FolderEntries(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    // A folder that can't be opened gives the same empty list as an empty one.
    if (dir == nullptr)
        return names;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        // Only the two directory links are dropped; other dot names, such as ".notes", stay in the
        // list.
        if (name != "." && name != "..")
            names.push_back(name);
    }
    closedir(dir);
    return names;
}

GameHarness::GameHarness(const std::string& config) : fConfig(config)
{
    if (fConfig.empty()) {
        // mkdtemp writes the final name over the X's in place, so it needs a writable string, and
        // pattern holds the real path afterwards.
        std::string pattern = (fs::temp_directory_path() / "quadrel-game-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::perror("mkdtemp");
            // Going on would leave fConfig empty and point XDG_DATA_HOME at "/data".
            std::abort();
        }
        fConfig = pattern;
        // Marks the folder for removal by the destructor. A folder passed in by the caller is left
        // alone, so a later harness can start on the settings this one wrote.
        fOwnConfig = true;
    }
    // The environment belongs to the whole process: of two harnesses alive at once, the one
    // constructed last decides both folders for both.
    setenv("XDG_CONFIG_HOME", fConfig.c_str(), 1);
    setenv("XDG_DATA_HOME", (fConfig + "/data").c_str(), 1);
}

GameHarness::~GameHarness()
{
    // fRun is set from Start until Quit, even when Start returned false, so a failed start is
    // ended here too. It must come before the removal below, since the game writes its settings
    // file on quitting.
    if (fRun)
        Quit();
    if (fOwnConfig) {
        std::error_code ignored;
        // The error_code form keeps a failed removal from throwing out of the destructor.
        fs::remove_all(fConfig, ignored);
    }
}

bool GameHarness::Start(int scale, bool placeWindows, BRect screen, BRect workArea)
{
    // The settings are one global message; each start must read its file afresh.
    gPreferences.MakeEmpty();
    gPreferences.what = 0;
    BPrivate::UseHeadlessBackend(scale, placeWindows, screen, workArea);
    fApp = std::make_unique<App>();
    // The run works on a raw pointer to the application, so the App is made first and in Quit is
    // released last.
    fRun = std::make_unique<BPrivate::HeadlessRun>(fApp.get());
    if (!Idle())
        return false;
    // fGame is a snapshot taken now. Its window pointer and id serve the other methods until Quit,
    // but its frame doesn't follow later moves, which is why Frame() asks again.
    if (!BPrivate::FindHeadlessWindow("Quadrel", &fGame))
        return false;
    return fGame.shown;
}

bool GameHarness::Quit()
{
    std::vector<int32> loopers;
    // Ids are gathered before the close, while the windows are still listed; an id can still be
    // checked after its looper object is gone, where a pointer could not.
    for (const BPrivate::HeadlessWindow& window : BPrivate::HeadlessWindows())
        loopers.push_back(window.looper->LooperId());
    // A game that quit by itself (Ctrl+Q, a test's own close) has no window to close.
    if (!fRun->WaitUntilDone(0))
        BPrivate::InjectCloseRequest(fGame.id);
    // Times are in microseconds, so this waits up to ten seconds; on a timeout the teardown still
    // goes on and Quit returns false.
    const bool ended = fRun->WaitUntilDone(10000000);
    fRun.reset();
    // Run returns once the last window has left the desktop, while its thread may still be
    // tearing the window down; the application has to outlive that.
    const bigtime_t deadline = system_time() + 10000000;
    for (int32 id : loopers) {
        // All loopers share one deadline. Running past it ends the wait without changing the
        // result.
        while (BPrivate::LooperRegistry::Exists(id) && system_time() < deadline)
            usleep(200);
    }
    fApp.reset();
    fGame = BPrivate::HeadlessWindow();
    return ended;
}

bool GameHarness::Idle(std::string* why, bigtime_t timeout)
{
    return BPrivate::WaitForIdle(timeout, why);
}

BoardCopy GameHarness::Board() const
{
    // Returned as it is, with size 0 and empty lists, when there is no window or it can't be
    // locked.
    BoardCopy board;
    BWindow* window = fGame.window;
    if (window == nullptr || !window->Lock())
        return board;
    BView* back = window->FindView("background");
    // Children of the background view: the menu bar, then per row the left grid's views
    // and then the right grid's.
    const int32 views = back->CountChildren() - 1;
    // Finds the largest N with 2·N² no greater than the view count: 18 views give 3, since 2·9
    // fits and 2·16 = 32 does not.
    int32 size = 0;
    while (2 * (size + 1) * (size + 1) <= views)
        size++;
    board.size = size;
    for (int32 i = 0; i < 2 * size * size; i++) {
        auto* view = dynamic_cast<TileView*>(back->ChildAt(1 + i));
        // A row holds 2·N views. With N = 3, views 0 to 2 go left, 3 to 5 right and 6 to 8 left
        // again, so view 7 (row 1, column 1) becomes left cell 4, which is r·N + c.
        const bool left = (i % (2 * size)) < size;
        // A child that is no TileView keeps this default and a null view pointer, so the indices
        // of the later cells don't shift.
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

BRect GameHarness::Frame() const
{
    BPrivate::HeadlessWindow info;
    if (!BPrivate::FindHeadlessWindow("Quadrel", &info))
        return BRect();
    return info.frame;
}

BRect GameHarness::ScreenFrame(BView* view) const
{
    fGame.window->Lock();
    const BRect frame = view->ConvertToScreen(view->Bounds());
    fGame.window->Unlock();
    return frame;
}

BPoint GameHarness::ScreenCenter(BView* view) const
{
    const BRect frame = ScreenFrame(view);
    return BPoint(std::floor((frame.left + frame.right) / 2),
                  std::floor((frame.top + frame.bottom) / 2));
}

bool GameHarness::Drag(BPoint from, BPoint to, int steps) const
{
    BPrivate::InjectMouseMove(from);
    BPrivate::InjectMouseDown(from);
    if (!Idle())
        return false;
    // A few steps on the way, as a hand would move.
    for (int step = 1; step <= steps; step++) {
        // With two steps from x = 100 to x = 301 the moves go to 200 (200.5 rounded down) and 301,
        // so the last move already reaches the target before the release.
        const float t = float(step) / float(steps);
        BPrivate::InjectMouseMove(BPoint(std::floor(from.x + (to.x - from.x) * t),
                                         std::floor(from.y + (to.y - from.y) * t)),
                                  1);
    }
    BPrivate::InjectMouseUp(to);
    return Idle();
}

bool GameHarness::Click(BPoint screen, int32 buttons) const
{
    BPrivate::InjectMouseMove(screen);
    BPrivate::InjectMouseDown(screen, buttons);
    BPrivate::InjectMouseUp(screen, buttons);
    return Idle();
}

BMenu* GameHarness::GameMenu() const
{
    fGame.window->Lock();
    auto* bar = dynamic_cast<BMenuBar*>(fGame.window->FindView("menubar"));
    BMenu* menu = bar != nullptr ? bar->SubmenuAt(0) : nullptr;
    fGame.window->Unlock();
    return menu;
}

BMenu* GameHarness::Submenu(const char* label) const
{
    BMenu* game = GameMenu();
    if (game == nullptr)
        return nullptr;
    fGame.window->Lock();
    BMenu* found = nullptr;
    for (int32 i = 0; i < game->CountItems() && found == nullptr; i++) {
        BMenuItem* item = game->ItemAt(i);
        // Items without a submenu are passed over even if their label matches.
        if (item->Submenu() != nullptr && std::string(item->Label()) == label)
            found = item->Submenu();
    }
    fGame.window->Unlock();
    return found;
}

std::vector<std::string> GameHarness::Labels(BMenu* menu) const
{
    std::vector<std::string> labels;
    if (menu == nullptr)
        return labels;
    fGame.window->Lock();
    for (const BPrivate::MenuEntry& entry : menu->Entries())
        labels.push_back(entry.separator ? "-" : entry.label);
    fGame.window->Unlock();
    return labels;
}

// The frame of the menu opened last: the topmost shown popup, or where menus open inside the
// window, its topmost overlay.
static bool TopMenuFrame(int32 windowId, BRect* out)
{
    bool found = false;
    for (const BPrivate::HeadlessWindow& window : BPrivate::HeadlessWindows()) {
        // No break here: each later popup replaces the earlier one, so the last in the list wins.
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

// The index of the entry that label names: "#n" the nth, else the first with that label.
static int32 EntryIndex(const std::vector<BPrivate::MenuEntry>& entries, const std::string& label)
{
    if (label.size() > 1 && label[0] == '#') {
        // The count starts at 0 and includes separators, though a separator itself gives -1. Text
        // after "#" that doesn't start with a number makes stoul throw.
        const size_t at = std::stoul(label.substr(1));
        return at < entries.size() && !entries[at].separator ? int32(at) : -1;
    }
    for (size_t i = 0; i < entries.size(); i++) {
        if (!entries[i].separator && entries[i].label == label)
            return int32(i);
    }
    return -1;
}

bool GameHarness::ChooseMenuOf(int32 title, const std::vector<std::string>& path,
                               std::string* why) const
{
    const auto fail = [why](const std::string& what) {
        if (why != nullptr)
            *why = what;
        return false;
    };
    // Titles, frame and submenu are read under one lock, which is released before the click: the
    // window's thread needs that lock to handle the events that Idle waits for.
    fGame.window->Lock();
    auto* bar = dynamic_cast<BMenuBar*>(fGame.window->FindView("menubar"));
    const std::vector<BPrivate::MenuEntry> titles =
        bar != nullptr ? bar->Entries() : std::vector<BPrivate::MenuEntry>();
    const bool hasTitle = title >= 0 && size_t(title) < titles.size();
    const BRect titleFrame = hasTitle ? bar->ConvertToScreen(titles[size_t(title)].frame) : BRect();
    BMenu* menu = hasTitle ? bar->SubmenuAt(title) : nullptr;
    fGame.window->Unlock();
    if (!hasTitle)
        return fail("no title " + std::to_string(title) + " on the bar");
    if (!Click(BPoint(std::floor((titleFrame.left + titleFrame.right) / 2),
                      std::floor((titleFrame.top + titleFrame.bottom) / 2))))
        return fail("the game did not come back to idle after the click on the title");

    for (const std::string& label : path) {
        // menu and popup advance together: menu supplies the entries, popup the place on screen
        // where they are shown.
        BRect popup;
        if (!TopMenuFrame(fGame.id, &popup))
            return fail("no open menu for " + label);
        fGame.window->Lock();
        const std::vector<BPrivate::MenuEntry> entries = menu->Entries();
        const int32 index = EntryIndex(entries, label);
        const BRect frame = index >= 0 ? entries[size_t(index)].frame : BRect();
        BMenu* next = index >= 0 ? menu->SubmenuAt(index) : nullptr;
        fGame.window->Unlock();
        if (index < 0)
            return fail("no item " + label);
        // Entry frames count from the menu's own corner. With the popup at (120, 40), an entry
        // from (0, 20) to (100, 39) is pointed at (170, 69).
        const BPoint point(popup.left + std::floor((frame.left + frame.right) / 2),
                           popup.top + std::floor((frame.top + frame.bottom) / 2));
        BPrivate::InjectMouseMove(point);
        if (!Idle())
            return fail("the game did not come back to idle on " + label);
        // Resting the pointer on the item opens its submenu, so no click is needed before the next
        // label is looked up there. An item without a submenu is clicked and ends the walk,
        // whatever labels follow.
        if (next != nullptr) {
            menu = next;
            continue;
        }
        BPrivate::InjectMouseDown(point);
        BPrivate::InjectMouseUp(point);
        return Idle() || fail("the game did not come back to idle after choosing " + label);
    }
    // A path that ends in a submenu (or no path at all) leaves that menu open.
    return true;
}

std::string GameHarness::StoredBackground() const
{
    fGame.window->Lock();
    const char* name = nullptr;
    // The text is copied before the unlock because FindString hands out a pointer into the
    // message's own data. A value of another type also reads as "(none)".
    std::string value = gPreferences.FindString("background", &name) == B_OK && name != nullptr
                            ? std::string(name)
                            : "(none)";
    fGame.window->Unlock();
    return value;
}
