// The real-window fixture: server, program and the waits that poll screenshots.
#include "GameTest.h"

#include "Command.h"
#include "Desktop.h"
#include "Player.h"
#include "PuzzleSolver.h"
#include "TileFace.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#ifndef QUADREL_PROGRAM
#error "QUADREL_PROGRAM must name the built game"
#endif

namespace {

// The pause between two looks in the waits that poll the window list and the keyboard focus, so a
// change is noticed about a tenth of a second late at worst, plus the time the tools take to run.
constexpr auto kPoll = std::chrono::milliseconds(100);

// Compares ids alone, so a window that moved or changed its title between two lists still counts
// as the same one.
bool Contains(const std::vector<WindowInfo>& windows, unsigned long id)
{
    return std::any_of(windows.begin(), windows.end(),
                       [id](const WindowInfo& w) { return w.id == id; });
}

} // namespace

// Builds the layers in the order they depend on each other: folder, server, DISPLAY, tools, window
// manager, pictures. A failed ASSERT leaves at once, and TearDown still runs then, so it has to
// cope with members that were never created.
void GameTest::SetUp()
{
    MakeFolder("quadrel-e2e");
    // An ASSERT that fails inside a called function ends only that function, so the failure has to
    // be asked for here before the folder is used.
    if (HasFatalFailure())
        return;
    fServer = std::make_unique<XServer>(Folder(), ScreenSize().first, ScreenSize().second);
    ASSERT_FALSE(fServer->Display().empty()) << fServer->Error();
    // The tools (xdotool, xwininfo, import) talk to this server alone.
    setenv("DISPLAY", fServer->Display().c_str(), 1);
    // "command -v" is built into the shell, hence the sh -c; its status is 0 only when the tool is
    // found.
    for (const char* tool : {"xdotool", "xwininfo", "xprop", "import"}) {
        ASSERT_EQ(Command::Run({"sh", "-c", std::string("command -v ") + tool}).status, 0)
            << tool << " is not installed";
    }
    fWindowManager =
        std::make_unique<WindowManager>(WindowManager::Chosen(), fServer->Display(), Folder());
    ASSERT_TRUE(fWindowManager->Error().empty()) << fWindowManager->Error();
    if (PlayerBackgrounds() > 0) {
        ASSERT_TRUE(FillPlayerBackgrounds(PlayerBackgrounds()));
    }
}

// Takes things down in the reverse of SetUp's order: the game first, then the window manager, then
// the server they are both connected to.
void GameTest::TearDown()
{
    // The variable lives in the test process itself, so left in place it would point later tests
    // at this test's folder.
    if (fDataHomeSet)
        unsetenv("XDG_DATA_HOME");
    EndGame();
    // Copied before the reset below destroys its source; there is no manager to ask when SetUp
    // stopped early.
    const std::string managerLog = fWindowManager ? fWindowManager->Log() : "";
    fWindowManager.reset();
    fServer.reset();
    CleanUp(managerLog);
}

bool GameTest::FillPlayerBackgrounds(int count)
{
    const std::string data = Folder() + "/data";
    const std::string folder = data + "/quadrel/backgrounds";
    std::filesystem::create_directories(folder);
    // Numbered with a fixed width, so that the menu's order (by label) is the numbers' order
    // in every language.
    std::string last;
    for (int i = 0; i < count; i++) {
        char name[32];
        // Four digits keep text order equal to number order up to 9999; after that
        // picture-10000.png would sort before picture-9999.png.
        std::snprintf(name, sizeof(name), "picture-%04d.png", i);
        // The temporary stream creates an empty file and closes it at the end of the statement.
        std::ofstream(folder + "/" + name);
        last = name;
    }
    if (last.empty()) {
        ADD_FAILURE() << "no files in " << folder;
        return false;
    }
    // The target already exists as an empty file, so without overwrite_existing the copy would
    // throw.
    std::filesystem::copy_file(BackgroundsFolder() + "/Linen.png", folder + "/" + last,
                               std::filesystem::copy_options::overwrite_existing);
    std::optional<Image> linen = Image::Load(BackgroundsFolder() + "/Linen.png");
    EXPECT_TRUE(linen) << "Linen.png is not a picture";
    setenv("XDG_DATA_HOME", data.c_str(), 1);
    fDataHomeSet = true;
    if (!linen)
        return false;
    fLinen = *linen;
    return true;
}

// Polls until more than 98 percent of the background pixels match the tiled picture. The window's
// place is read once, before the wait, so the window must stay where it is meanwhile. The last
// fraction measured outlives the lambda for the failure message.
bool GameTest::PictureShows(const BoardLayout& layout, const Image& picture)
{
    std::optional<WindowInfo> window = GameWindow();
    if (!window)
        return false;
    double tiled = 0;
    bool shows = WaitForShot([&](const Image& shot) {
        tiled = TiledFraction(shot, layout, *window, picture);
        return tiled > 0.98;
    });
    EXPECT_TRUE(shows) << "the picture covers only " << tiled << " of the background";
    return shows;
}

std::string GameTest::BackgroundsFolder()
{
    return (std::filesystem::path(QUADREL_PROGRAM).parent_path() / "backgrounds").string();
}

std::vector<std::string> GameTest::BackgroundFiles()
{
    // Read with readdir, as the game reads the folder, so the order is the menu's order.
    std::vector<std::string> names;
    std::error_code error;
    // With the error code passed in, a folder that cannot be opened gives an empty list instead of
    // an exception.
    for (const auto& entry : std::filesystem::directory_iterator(BackgroundsFolder(), error))
        names.push_back(entry.path().filename().string());
    return names;
}

const std::string& GameTest::DisplayName() const
{
    return fServer->Display();
}

// Merges the fixture's variables with the caller's: if extra names SDL_VIDEODRIVER, the fixture's
// x11 entry is dropped, while its DISPLAY entry stays unless that is named too.
bool GameTest::LaunchGame(const std::string& program,
                          const std::vector<std::pair<std::string, std::string>>& extra)
{
    // A variable the caller names replaces the fixture's own (a program finds the first).
    Environment environment;
    for (const auto& entry :
         Environment{{"DISPLAY", fServer->Display()}, {"SDL_VIDEODRIVER", "x11"}}) {
        if (std::none_of(extra.begin(), extra.end(),
                         [&](const auto& asked) { return asked.first == entry.first; }))
            environment.push_back(entry);
    }
    environment.insert(environment.end(), extra.begin(), extra.end());
    return LaunchProgram(program, environment);
}

std::optional<BoardLayout> GameTest::StartFreshGame(const std::string& program)
{
    if (!StartGame(program))
        return std::nullopt;
    return WaitForFreshGame(3, 60);
}

// Launches the program and remembers the id of its window, which GameWindow and everything built
// on it rely on. Windows of copies started by StartOtherCopy bear the same title and are passed
// over by id.
bool GameTest::StartGame(const std::string& program)
{
    if (!LaunchGame(program, ExtraEnvironment()))
        return false;
    // Forgets the window of an earlier start, so that GameWindow reports nothing until the new one
    // is found.
    fWindowId = 0;
    return WaitForGameWindow(
        [this] {
            for (const WindowInfo& window : Desktop::Windows()) {
                if (window.name == "Quadrel" && std::find(fOtherCopies.begin(), fOtherCopies.end(),
                                                          window.id) == fOtherCopies.end()) {
                    fWindowId = window.id;
                    return true;
                }
            }
            return false;
        },
        [] { return "; windows:\n" + Desktop::Describe(Desktop::Windows()); });
}

// Returns the new copy's window id, or 0 after reporting a failure. The window list is taken
// before the start, so the copy's window is told from the tested game's, which has the same title,
// by being absent from it. The id is recorded so that a later StartGame does not take this window
// for its own.
unsigned long GameTest::StartOtherCopy(ChildProcess* copy)
{
    const std::vector<WindowInfo> before = Desktop::Windows();
    if (!copy->Start({QUADREL_PROGRAM},
                     GameEnvironment({{"DISPLAY", fServer->Display()}, {"SDL_VIDEODRIVER", "x11"}}),
                     Folder() + "/other-copy.log")) {
        ADD_FAILURE() << "could not start another copy of the game";
        return 0;
    }
    std::optional<WindowInfo> window =
        WaitForNewWindow(before, kWait, [](const WindowInfo& w) { return w.name == "Quadrel"; });
    if (!window) {
        ADD_FAILURE() << "the other copy showed no window:\n" << copy->Log();
        return 0;
    }
    fOtherCopies.push_back(window->id);
    return window->id;
}

std::optional<WindowInfo> GameTest::GameWindow()
{
    if (fWindowId == 0)
        return std::nullopt;
    // Stays false when Query finds no such window, so the one check below covers both a window
    // that is gone and one that is hidden.
    bool viewable = false;
    std::optional<WindowInfo> window = Desktop::Query(fWindowId, &viewable);
    if (!viewable)
        return std::nullopt;
    return window;
}

// The whole screen, not just the game: pixel positions are screen coordinates, the same ones
// WindowInfo uses.
std::optional<Image> GameTest::Shot()
{
    return Image::ScreenShot(Folder() + "/shot.png");
}

bool GameTest::SaveWindowShot(const std::string& path)
{
    std::optional<Image> shot = Shot();
    std::optional<WindowInfo> window = GameWindow();
    return shot && window &&
           shot->SavePng(path, window->x, window->y, window->width, window->height);
}

// The list in before must be taken ahead of the action that opens the window, or the new window
// would count as old. An empty accept takes whichever new window is found first. At least one look
// is made even with a timeout of zero.
std::optional<WindowInfo>
GameTest::WaitForNewWindow(const std::vector<WindowInfo>& before, std::chrono::milliseconds timeout,
                           const std::function<bool(const WindowInfo&)>& accept)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        for (const WindowInfo& window : Desktop::Windows()) {
            if (!Contains(before, window.id) && (!accept || accept(window)))
                return window;
        }
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

// Gone means no longer listed by Desktop::Windows, so a window that still exists but is hidden
// counts as gone too.
bool GameTest::WaitForWindowGone(unsigned long id, std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        if (!Contains(Desktop::Windows(), id))
            return true;
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

// Without a window manager the window is moved directly; with one it is dragged by its title bar.
// A window 461 wide at 100, 100 that is to go to 300, 150 is grabbed at 330, 92 and let go at 530,
// 142, the same offset on both axes.
bool GameTest::MoveGameWindow(int x, int y)
{
    std::optional<WindowInfo> window = GameWindow();
    if (!window)
        return false;
    if (WindowManagerName().empty()) {
        if (!Desktop::Move(window->id, x, y))
            return false;
    } else {
        // The middle of the title bar, clear of its buttons, a few pixels above the content.
        const int grabX = window->x + window->width / 2, grabY = window->y - 8;
        if (!Player::Drag(grabX, grabY, grabX + x - window->x, grabY + y - window->y))
            return false;
    }
    std::optional<WindowInfo> moved;
    // WaitForShot serves only as the polling loop here; its picture is ignored. The last position
    // read is kept for the failure message.
    const bool there = WaitForShot([&](const Image&) {
        moved = GameWindow();
        return moved && moved->x == x && moved->y == y;
    });
    if (!there)
        ADD_FAILURE() << "the window did not move to " << x << ", " << y << ": "
                      << (moved ? "it is at " + std::to_string(moved->x) + ", " +
                                      std::to_string(moved->y)
                                : std::string("it is not on the screen"));
    return there;
}

std::optional<WindowInfo> GameTest::OpenGameMenu()
{
    return OpenMenu(0);
}

// Finds the titles by their text in a screenshot, clicks one and returns the window that opens
// under it. The index counts from the left, 0 for Game and 1 for Play. BarBottom is measured from
// the window's top and is negative while unknown, so a board has to have been measured first.
std::optional<WindowInfo> GameTest::OpenMenu(size_t title)
{
    std::optional<WindowInfo> window = GameWindow();
    std::optional<Image> shot = Shot();
    if (!window || !shot || BarBottom() < 0) {
        ADD_FAILURE() << "no game window with a measured menu bar to open the menu from";
        return std::nullopt;
    }
    std::vector<MenuReader::Span> titles = MenuReader::BarTitles(*shot, *window, BarBottom());
    // Game, Play, and the clock's text at the right end.
    if (titles.size() != 3) {
        ADD_FAILURE() << "the menu bar shows " << titles.size()
                      << " runs of text, not three (Game, Play, the clock)";
        return std::nullopt;
    }
    std::vector<WindowInfo> before = Desktop::Windows();
    Player::Click(titles[title].Middle(), window->y + BarBottom() / 2);
    // The menu hangs from the bar under its title; any other new window is not it.
    int barEdge = window->y + BarBottom();
    // With the window at y 100 and a bar 24 high, the edge is at 124: the menu's top must lie from
    // 122 to 130, and its width must span the whole title.
    std::optional<WindowInfo> menu = WaitForNewWindow(before, kWait, [&](const WindowInfo& w) {
        return w.y >= barEdge - 2 && w.y <= barEdge + 6 && w.x <= titles[title].first &&
               w.x + w.width > titles[title].last;
    });
    if (!menu) {
        ADD_FAILURE() << "a click on title " << title << " opened no menu under it; windows:\n"
                      << Desktop::Describe(Desktop::Windows());
        return std::nullopt;
    }
    return menu;
}

// A menu's window can be listed before its text is drawn, so the rows are counted again in each
// shot until the number is exactly right. Their spans are vertical, unlike those of the bar's
// titles: Middle gives a y here.
std::optional<std::vector<MenuReader::Span>> GameTest::WaitForItems(const WindowInfo& menu,
                                                                    size_t count)
{
    std::vector<MenuReader::Span> items;
    auto shows = [&](const Image& shot) {
        items = MenuReader::Items(shot, menu);
        return items.size() == count;
    };
    if (WaitForShot(shows))
        return items;
    ADD_FAILURE() << "the open menu (" << menu << ") shows " << items.size()
                  << " rows of text, not " << count;
    return std::nullopt;
}

std::optional<WindowInfo> GameTest::ChooseWindowFromGameMenu(const std::vector<int>& path,
                                                             const std::vector<size_t>& counts)
{
    return ChooseWindowFromMenu(0, path, counts);
}

// The list is taken before the menu opens. ChooseFromMenu returns only once its menus have gone,
// so none of them can be mistaken for the window the item opens.
std::optional<WindowInfo> GameTest::ChooseWindowFromMenu(size_t title, const std::vector<int>& path,
                                                         const std::vector<size_t>& counts)
{
    const std::vector<WindowInfo> before = Desktop::Windows();
    if (!ChooseFromMenu(title, path, counts))
        return std::nullopt;
    std::optional<WindowInfo> window = WaitForNewWindow(before);
    if (!window)
        ADD_FAILURE() << "no new window; windows:\n" << Desktop::Describe(Desktop::Windows());
    return window;
}

bool GameTest::ChooseFromGameMenu(const std::vector<int>& path, const std::vector<size_t>& counts)
{
    return ChooseFromMenu(0, path, counts);
}

// Takes one row index, from 0, and one expected row count for each menu level. A path of {2, 0}
// with counts {6, 3} waits for six rows, clicks the third, then waits for three rows in the
// submenu and clicks the first. Each index must be below its count. An empty path or lists of
// unequal length give false without a reported failure.
bool GameTest::ChooseFromMenu(size_t title, const std::vector<int>& path,
                              const std::vector<size_t>& counts)
{
    if (path.empty() || path.size() != counts.size())
        return false;
    std::optional<WindowInfo> menu = OpenMenu(title);
    if (!menu)
        return false;
    std::vector<unsigned long> opened = {menu->id};
    for (size_t step = 0; step < path.size(); step++) {
        std::optional<std::vector<MenuReader::Span>> items = WaitForItems(*menu, counts[step]);
        if (!items)
            return false;
        // Forty pixels in, or the middle of a menu narrower than 80, so that the click stays
        // inside it.
        int x = menu->x + std::min(40, menu->width / 2);
        int y = (*items)[size_t(path[step])].Middle();
        if (step + 1 == path.size()) {
            Player::Click(x, y);
            break;
        }
        // A submenu opens beside its item, as the pointer rests on it or clicks it.
        std::vector<WindowInfo> before = Desktop::Windows();
        Player::Click(x, y);
        // Beside its menu, level with the item.
        const WindowInfo parent = *menu;
        // For a parent at x 100 and 150 wide, the submenu's left edge must be at 240 or beyond,
        // which allows an overlap of ten pixels, and its height must take in the clicked row.
        std::optional<WindowInfo> submenu =
            WaitForNewWindow(before, kWait, [&](const WindowInfo& w) {
                return w.x >= parent.x + parent.width - 10 && w.y <= y && w.y + w.height > y;
            });
        if (!submenu) {
            ADD_FAILURE() << "item " << path[step] << " of menu step " << step
                          << " opened no submenu window";
            return false;
        }
        menu = submenu;
        opened.push_back(menu->id);
    }
    // Choosing an item closes every open menu.
    for (unsigned long id : opened) {
        if (!WaitForWindowGone(id)) {
            ADD_FAILURE() << "a menu window stayed open after its item was chosen";
            return false;
        }
    }
    return true;
}

bool GameTest::PointerDrag(int fromX, int fromY, int toX, int toY)
{
    return Player::Drag(fromX, fromY, toX, toY);
}

bool GameTest::PressKeys(const std::string& keys)
{
    std::optional<WindowInfo> window = GameWindow();
    if (!window)
        return false;
    // With no window manager to assign the keyboard, the server by default sends keys to the
    // window under the pointer, so the pointer is first put inside the game, just above its lower
    // edge.
    Player::MoveTo(window->x + window->width / 2, window->y + window->height - 4);
    // A window manager gives a new window the keyboard a moment after it shows; keys sent
    // before would go to no window of the game.
    if (!WindowManagerName().empty()) {
        // Waits up to five seconds for a listed window to have the focus, then sends the keys in
        // any case. xdotool prints the id in decimal, unlike xwininfo's hex, hence the base of 10.
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            Command::Result focus = Command::Run({"xdotool", "getwindowfocus"});
            const unsigned long id = std::strtoul(focus.output.c_str(), nullptr, 10);
            if (focus.status == 0 && Contains(Desktop::Windows(), id))
                break;
            std::this_thread::sleep_for(kPoll);
        }
    }
    return Player::Key(keys);
}

// The share, from 0 to 1, of background pixels with exactly this colour; 0 when there are no
// pixels, which also avoids dividing by zero.
double GameTest::ColourFraction(const Image& shot, const BoardLayout& layout, const Rgb& colour)
{
    std::vector<std::pair<int, int>> pixels = layout.BackgroundPixels();
    size_t same = 0;
    for (const auto& [x, y] : pixels)
        same += shot.At(x, y) == colour ? 1 : 0;
    return pixels.empty() ? 0 : double(same) / double(pixels.size());
}

// The tiling starts at the window's upper-left corner: with the window at x 100 and a picture 64
// wide, screen column 170 should show picture column 70 % 64 = 6. The early return keeps an empty
// picture from causing a remainder by zero.
double GameTest::TiledFraction(const Image& shot, const BoardLayout& layout,
                               const WindowInfo& window, const Image& picture)
{
    std::vector<std::pair<int, int>> pixels = layout.BackgroundPixels();
    if (pixels.empty() || picture.Width() == 0 || picture.Height() == 0)
        return 0;
    size_t same = 0;
    for (const auto& [x, y] : pixels) {
        Rgb expected =
            picture.At((x - window.x) % picture.Width(), (y - window.y) % picture.Height());
        // Two JPEG decoders may round a channel differently.
        same += shot.At(x, y).Near(expected, 6) ? 1 : 0;
    }
    return double(same) / double(pixels.size());
}

// Returns the windows listed before the first move, for WaitForWinPicture to compare with. The
// layout is stored in *started even if winning then fails.
std::optional<std::vector<WindowInfo>> GameTest::StartAndWin(std::optional<BoardLayout>* started)
{
    if (!(*started = StartFreshGame()))
        return std::nullopt;
    return WinBoard(**started);
}

// Knows the picture by its size of exactly 200 by 200. The list must date from before the winning
// move, as the one from WinBoard does.
std::optional<WindowInfo> GameTest::WaitForWinPicture(const std::vector<WindowInfo>& before)
{
    std::optional<WindowInfo> picture = WaitForNewWindow(
        before, kWait, [](const WindowInfo& w) { return w.width == 200 && w.height == 200; });
    if (!picture)
        ADD_FAILURE() << "no win picture; windows:\n" << Desktop::Describe(Desktop::Windows());
    return picture;
}

std::optional<WindowInfo> GameTest::StartAndWinToPicture(std::optional<BoardLayout>* started)
{
    std::optional<std::vector<WindowInfo>> before = StartAndWin(started);
    if (!before)
        return std::nullopt;
    return WaitForWinPicture(*before);
}

bool GameTest::StartWinAndClosePicture(std::optional<BoardLayout>* started)
{
    std::optional<WindowInfo> picture = StartAndWinToPicture(started);
    if (!picture)
        return false;
    // A point inside the 200 by 200 picture, halfway across and above its middle.
    if (!Player::Click(picture->x + 100, picture->y + 60) || !WaitForWindowGone(picture->id)) {
        ADD_FAILURE() << "a click did not close the win picture";
        return false;
    }
    return true;
}

// Reads the nine tiles once, solves them and drags each to its cell. Dragging one tile leaves the
// others in place, so that first reading holds for every move. The result is the window list from
// before the moves.
std::optional<std::vector<WindowInfo>> GameTest::WinBoard(const BoardLayout& layout)
{
    std::optional<Image> shot = Shot();
    if (!shot)
        return std::nullopt;
    std::vector<TileFace> tiles = layout.ReadSide(*shot, BoardLayout::Side::kPuzzle);
    std::optional<std::vector<int>> solution = PuzzleSolver::Solve(tiles, 3);
    if (!solution) {
        ADD_FAILURE() << "the tiles fit together in no arrangement";
        return std::nullopt;
    }
    std::vector<WindowInfo> before = Desktop::Windows();
    for (int cell = 0; cell < 9; cell++) {
        // The solution gives a tile index for each board cell, both counted row by row: tile 7 is
        // in row 7 / 3 = 2, column 7 % 3 = 1.
        int tile = (*solution)[size_t(cell)];
        if (!DragTile(layout, BoardLayout::Side::kPuzzle, tile / 3, tile % 3,
                      BoardLayout::Side::kBoard, cell / 3, cell % 3))
            return std::nullopt;
        // The last move wins, and the board is rebuilt at once: nothing to see of it.
        if (cell < 8 &&
            !WaitForCells(layout,
                          {{BoardLayout::Side::kBoard, cell / 3, cell % 3, tiles[size_t(tile)]},
                           {BoardLayout::Side::kPuzzle, tile / 3, tile % 3, TileFace::Empty()}})) {
            ADD_FAILURE() << "move " << cell;
            return std::nullopt;
        }
    }
    return before;
}
