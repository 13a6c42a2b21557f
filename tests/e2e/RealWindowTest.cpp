// The game's process and the screenshot waits of every real-window fixture.
#include "RealWindowTest.h"

#include <XServer.h>

#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <thread>

namespace {

// Both waits sleep this long between looks. With the 20 s of kWait that makes about 200 looks at
// most, fewer when a screenshot itself takes time.
constexpr auto kPoll = std::chrono::milliseconds(100);

// These are compared exactly, channel by channel, so one level of difference already counts as
// another colour. Here the face of an empty cell is kBase, its left and top lines are kShadow and
// its right line is kWhite.
const Rgb kBase = {224, 224, 224};
const Rgb kShadow = {90, 90, 90};
const Rgb kWhite = {255, 255, 255};

// The columns from "from" up to but not including "to", in rising order. The scale check relies on
// that order to take them in pairs, one pair for each cell's left line.
std::vector<int> ColumnsOf(const Image& shot, int y, int from, int to, const Rgb& colour)
{
    std::vector<int> columns;
    for (int x = from; x < to; x++)
        if (shot.At(x, y) == colour)
            columns.push_back(x);
    return columns;
}

// A frame of 4 pixels on each side is left out, so that a cell's border lines don't count; size
// must therefore be greater than 8. For size 122 that leaves 114 by 114, or 12996 pixels, and a
// fraction above 0.95 needs at least 12347 of them in the base colour.
double BaseFraction(const Image& shot, int left, int top, int size)
{
    int base = 0;
    for (int y = top + 4; y < top + size - 4; y++)
        for (int x = left + 4; x < left + size - 4; x++)
            base += shot.At(x, y) == kBase;
    return double(base) / double((size - 8) * (size - 8));
}

// Of the 2 by 2 blocks the area splits into, those whose four pixels are not all alike: none
// when the window's pixels were each shown twice as wide and tall.
int MixedBlocks(const Image& shot, int left, int top, int width, int height)
{
    // The blocks are counted from left and top, so the area has to start on a boundary of the
    // doubled pixels for an enlarged picture to give none. An odd last column or row has no
    // partner and is left out.
    int mixed = 0;
    for (int y = top; y + 1 < top + height; y += 2)
        for (int x = left; x + 1 < left + width; x += 2) {
            const Rgb corner = shot.At(x, y);
            mixed += !(shot.At(x + 1, y) == corner && shot.At(x, y + 1) == corner &&
                       shot.At(x + 1, y + 1) == corner);
        }
    return mixed;
}

} // namespace

void RealWindowTest::MakeFolder(const std::string& prefix)
{
    // mkdtemp writes the unique letters over the X's in this very string, so base holds the real
    // name afterwards. fFolder is set only once that has worked: an empty fFolder tells CleanUp
    // that there is nothing to remove.
    std::string base = std::filesystem::temp_directory_path() / (prefix + ".XXXXXX");
    ASSERT_NE(mkdtemp(base.data()), nullptr) << "no scratch folder under " << base;
    fFolder = base;
    fConfigHome = fFolder + "/config";
    std::filesystem::create_directories(fConfigHome);
    std::filesystem::create_directories(fFolder + "/home");
}

void RealWindowTest::EndGame()
{
    if (fStarts == 0)
        return;
    // Taken before Stop, which ends the process. GameAlive comes first so that a game that died
    // unasked is reported; after StopGame or WaitGameExit the expected end makes this false, and
    // the exit status is not judged a second time.
    const bool running = GameAlive() && !fEndExpected && fGame.Running();
    bool killed = false;
    const int status = fGame.Stop(SIGTERM, std::chrono::seconds(10), &killed);
    EXPECT_FALSE(killed) << "the game did not end within 10 s of SIGTERM";
    if (running && !killed) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "the game ended with " << ChildProcess::Describe(status);
    }
}

void RealWindowTest::CleanUp(const std::string& displayLog)
{
    // Failures that EndGame records count here too, so a fixture calls EndGame first. That also
    // keeps the folder from being removed under a running game.
    if (HasFailure()) {
        std::cout << "Scratch folder kept: " << fFolder << "\n";
        if (fStarts > 0)
            std::cout << "Game log of the last start:\n" << fGame.Log() << "\n";
        if (!displayLog.empty())
            std::cout << "Display server log:\n" << displayLog << "\n";
    } else if (!fFolder.empty()) {
        std::filesystem::remove_all(fFolder);
    }
}

bool RealWindowTest::LaunchProgram(const std::string& program, const Environment& environment)
{
    // Counted before the attempt, so each start has a log of its own (game-1.log, game-2.log) and
    // a second copy doesn't overwrite the first one's.
    fStarts++;
    // An earlier StopGame leaves this set. Without the reset GameAlive would not notice the new
    // game's death, and EndGame would not check its exit status.
    fEndExpected = false;
    std::string log = fFolder + "/game-" + std::to_string(fStarts) + ".log";
    if (!fGame.Start({program}, GameEnvironment(environment), log)) {
        ADD_FAILURE() << "could not start " << program;
        return false;
    }
    return true;
}

RealWindowTest::Environment RealWindowTest::GameEnvironment(const Environment& environment) const
{
    Environment all = {{"XDG_CONFIG_HOME", fConfigHome},
                       {"HOME", fFolder + "/home"},
                       {"DBUS_SESSION_BUS_ADDRESS", kNoSessionBus}};
    // The texts as written, whatever language the tests run in, unless a test names its own.
    for (const auto& [name, value] : Environment{{"LC_ALL", "C.UTF-8"}, {"LANGUAGE", ""}}) {
        // Each of the two names is looked up by itself: a test that gives only LC_ALL still gets
        // the LANGUAGE from here.
        if (std::none_of(environment.begin(), environment.end(),
                         [&](const auto& given) { return given.first == name; }))
            all.emplace_back(name, value);
    }
    all.insert(all.end(), environment.begin(), environment.end());
    return all;
}

bool RealWindowTest::WaitForGameWindow(const std::function<bool()>& shown,
                                       const std::function<std::string()>& describe)
{
    auto deadline = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < deadline) {
        // Checked before shown(), so a program that fails at startup is reported at once with its
        // status and log, not after the full 20 s. describe() is called only when the time runs
        // out.
        if (!fGame.Running()) {
            ADD_FAILURE() << "the game ended before it showed a window: "
                          << ChildProcess::Describe(fGame.Stop(SIGTERM, kWait)) << "\n"
                          << fGame.Log();
            return false;
        }
        if (shown())
            return true;
        std::this_thread::sleep_for(kPoll);
    }
    ADD_FAILURE() << "no window titled \"Quadrel\" within " << kWait.count() << " s" << describe();
    return false;
}

bool RealWindowTest::GameAlive()
{
    // True does not mean that a process runs: it is also the answer before the first start and
    // while an end is expected.
    if (fStarts == 0 || fEndExpected || fGame.Running())
        return true;
    // Reported once: the test expects nothing more of this start.
    fEndExpected = true;
    // Since the flag is set by now, only this first call returns false. Later calls return true,
    // and a later WaitForShot polls until its own time is up.
    ADD_FAILURE() << "the game ended by itself: "
                  << ChildProcess::Describe(fGame.Stop(SIGTERM, kWait)) << "\n"
                  << fGame.Log();
    return false;
}

int RealWindowTest::StopGame(int signal, std::chrono::milliseconds limit)
{
    fEndExpected = true;
    bool killed = false;
    int status = fGame.Stop(signal, limit, &killed);
    EXPECT_FALSE(killed) << "the game did not end within " << limit.count() << " ms of signal "
                         << signal;
    // This is the raw wait status, not the exit code: on Linux an exit with 0 gives 0, an exit
    // with 1 gives 256 and death by an uncaught SIGTERM gives 15.
    return status;
}

std::optional<int> RealWindowTest::WaitGameExit(std::chrono::milliseconds timeout)
{
    // Stays set after a timeout as well, so an end that comes later is not reported either, until
    // the next LaunchProgram.
    fEndExpected = true;
    return fGame.WaitExit(timeout);
}

bool RealWindowTest::WaitForShot(const std::function<bool(const Image&)>& condition, Image* last,
                                 std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    // The condition is tried after the shot, before the clock is read, so even a timeout of zero
    // gets one look. A shot that could not be taken is simply tried again. Running out of time
    // records no failure here; that is left to the callers.
    do {
        if (!GameAlive())
            return false;
        if (std::optional<Image> shot = Shot()) {
            // Evaluated before the move below, which takes the pixels out of the shot. *last is
            // replaced by failing shots too, so after a timeout it shows what was on the screen
            // last.
            bool holds = condition(*shot);
            if (last != nullptr)
                *last = std::move(*shot);
            if (holds)
                return true;
        }
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

bool RealWindowTest::WaitForPictureIn(const WindowInfo& window)
{
    size_t colours = 0;
    const bool shown = WaitForShot([&](const Image& shot) {
        colours = ColoursIn(shot, window);
        return colours > 50;
    });
    EXPECT_TRUE(shown) << "the window shows only " << colours << " colours";
    return shown;
}

std::optional<BoardLayout> RealWindowTest::WaitForFreshGame(int gridSize, int tileSize)
{
    std::string why = "no screenshot";
    std::optional<BoardLayout> found;
    auto fresh = [&](const Image& shot) {
        // Asked anew for each shot, because the window may still be appearing, moving or changing
        // its size. "why" keeps the reason of the latest try for the failure message.
        std::optional<WindowInfo> window = GameWindow();
        if (!window) {
            why = "the game window is not on the screen";
            return false;
        }
        found = BoardLayout::FindFreshGame(shot, *window, &fBarBottom, gridSize, tileSize, &why);
        return found.has_value();
    };
    if (WaitForShot(fresh))
        return found;
    ADD_FAILURE() << "no fresh " << gridSize << "x" << gridSize << " game with " << tileSize
                  << "-pixel tiles within " << kWait.count() << " s: " << why;
    return std::nullopt;
}

bool RealWindowTest::WaitForCells(const BoardLayout& layout, const std::vector<CellFace>& expected)
{
    std::string why;
    auto shows = [&](const Image& shot) {
        // All the cells must match in one and the same shot. The first that differs ends the look
        // and is the one the message names.
        for (const CellFace& cell : expected) {
            TileFace seen = layout.Read(shot, cell.side, cell.row, cell.column);
            if (!(seen == cell.face)) {
                std::ostringstream text;
                text << (cell.side == BoardLayout::kBoard ? "left" : "right") << " cell row "
                     << cell.row << " column " << cell.column << " shows " << seen.Describe()
                     << ", not " << cell.face.Describe();
                why = text.str();
                return false;
            }
        }
        return true;
    };
    if (WaitForShot(shows))
        return true;
    ADD_FAILURE() << why;
    return false;
}

bool RealWindowTest::DragTile(const BoardLayout& layout, BoardLayout::Side fromSide, int fromRow,
                              int fromColumn, BoardLayout::Side toSide, int toRow, int toColumn)
{
    // The two grids share their rows, so the height needs no side. The result tells only whether
    // the pointer did its work, not whether the tile moved; PlaceTile checks that with
    // WaitForCells.
    return PointerDrag(layout.CellCentreX(fromSide, fromRow, fromColumn),
                       layout.CellCentreY(fromRow), layout.CellCentreX(toSide, toRow, toColumn),
                       layout.CellCentreY(toRow));
}

void RealWindowTest::CheckTwiceTheSizeAndPlay(int pixelsPerPoint)
{
    const int points = pixelsPerPoint;
    std::optional<WindowInfo> window;
    Image shot;
    ASSERT_TRUE(WaitForShot(
        [&](const Image&) {
            window = GameWindow();
            // At 1 pixel per point the window has to be listed as 922 by 470, at 2 as 461 by 235.
            // From here on left, top and the positions in the shot are pixels.
            return window && window->width * points == 922 && window->height * points == 470;
        },
        &shot))
        << (window ? std::to_string(window->width) + "x" + std::to_string(window->height)
                   : std::string("no window"))
        << " points at " << points << " pixels each";
    const int left = window->x * points, top = window->y * points;

    // A row through the middle of the grids' second row: the three empty board cells' left
    // lines are two pixels of shadow each, 130 apart (a pitch of 65 units), and each cell's
    // right line two light pixels 120 further on.
    const int y = top + 235;
    // The 400 columns take in the whole board but not the puzzle, whose first cell starts 490
    // pixels after the board's. Three cells with a line two pixels wide give the six columns.
    std::vector<int> dark = ColumnsOf(shot, y, left, left + 400, kShadow);
    ASSERT_EQ(dark.size(), 6u) << "shadow columns in the board's row";
    for (int cell = 0; cell < 3; cell++) {
        const int line = dark[size_t(2 * cell)];
        EXPECT_EQ(dark[size_t(2 * cell + 1)], line + 1);
        // With the first line at column d, the others start at d + 130 and d + 260. A cell is 122
        // pixels wide, lines included, which leaves a gap of 8 before the next.
        EXPECT_EQ(line, dark[0] + 130 * cell);
        EXPECT_EQ(shot.At(line + 2, y), kBase);
        EXPECT_EQ(shot.At(line + 120, y), kWhite);
        EXPECT_EQ(shot.At(line + 121, y), kWhite);
        EXPECT_NE(shot.At(line + 122, y), kWhite);
    }
    // The tiles' digits and diagonals are drawn at the pixels' own resolution, not enlarged
    // from a window of half the size: many 2 by 2 blocks of the puzzle differ inside.
    const int boardLeft = dark[0], puzzleLeft = dark[0] + 490;
    // The area is 190 by 150 blocks, 28500 in all, so fewer than 2 in 100 need to be mixed. Its
    // 380 columns stay within the three puzzle cells, which span 382.
    EXPECT_GT(MixedBlocks(shot, puzzleLeft, top + 100, 380, 300), 500);

    // The first puzzle cell of that row stands 245 units right of the first board cell. A
    // drag between their middles, in the display's points, moves the tile:
    // pointer positions come back to the game in units.
    int cellTop = y;
    // Climbs from the middle of the row to the first shadow pixel, the lower of the two in the
    // cell's top line. Column 60 is clear of the left line at 0 and 1 and the right one at 120 and
    // 121. The step after the check reaches the line's upper pixel, the cell's true top.
    while (cellTop > top && shot.At(boardLeft + 60, cellTop) != kShadow)
        cellTop--;
    ASSERT_EQ(shot.At(boardLeft + 60, cellTop - 1), kShadow);
    cellTop--;
    const int middle = cellTop + 61;
    // The puzzle cell must hold a tile and the board cell none before the drag; otherwise the wait
    // at the end could hold without any move.
    ASSERT_LT(BaseFraction(shot, puzzleLeft, cellTop, 122), 0.05);
    ASSERT_GT(BaseFraction(shot, boardLeft, cellTop, 122), 0.95);
    // The pointer takes points, so the pixel positions are divided. Rounding down loses less than
    // a point, which doesn't matter in the middle of a cell 122 pixels wide.
    ASSERT_TRUE(PointerDrag((puzzleLeft + 61) / points, middle / points, (boardLeft + 61) / points,
                            middle / points));
    EXPECT_TRUE(WaitForShot(
        [&](const Image& after) {
            return BaseFraction(after, boardLeft, cellTop, 122) < 0.05 &&
                   BaseFraction(after, puzzleLeft, cellTop, 122) > 0.95;
        },
        &shot))
        << "the tile did not move from the puzzle to the board";
}

std::optional<TileFace> RealWindowTest::PlaceTile(const BoardLayout& layout, int fromRow,
                                                  int fromColumn, int toRow, int toColumn)
{
    std::optional<Image> shot = Shot();
    if (!shot)
        return std::nullopt;
    // Read before the drag, since the cell is empty afterwards. This face is what the board cell
    // has to show, and the caller can use it to follow the tile through later moves.
    const TileFace tile = layout.Read(*shot, Side::kPuzzle, fromRow, fromColumn);
    if (!DragTile(layout, Side::kPuzzle, fromRow, fromColumn, Side::kBoard, toRow, toColumn) ||
        !WaitForCells(layout, {{Side::kBoard, toRow, toColumn, tile},
                               {Side::kPuzzle, fromRow, fromColumn, TileFace::Empty()}}))
        return std::nullopt;
    return tile;
}
