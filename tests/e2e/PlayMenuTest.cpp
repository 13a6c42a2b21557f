// The Play menu in the real program: undo after a mouse move, a hint on an empty board, the
// clock advancing and pausing, best times across a restart, and Solve shutting play down.
#include "Desktop.h"
#include "GameTest.h"
#include "Player.h"
#include "PuzzleSolver.h"

#include <csignal>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

using PlayMenu = GameTest;

// Play's items: Undo, Redo, Restart Puzzle, separator, Hint, Solve, separator, the four Move
// Tiles, separator, Pause, Best Times, Statistics, separator, Puzzle Number, Play Puzzle
// Number. The reader counts rows of dark text: separators and greyed items show none, so a
// fresh game shows six (Hint, Solve, Best Times, Statistics and the two of puzzle numbers).
constexpr size_t kFreshPlayRows = 6;
// What Solve leaves: Restart Puzzle, Best Times, Statistics and the puzzle numbers.
constexpr size_t kSolvedPlayRows = 5;
constexpr int kSolveRow = 1;

// The clock's part of the bar: its right end.
std::vector<Rgb> ClockPixels(const Image& shot, const WindowInfo& window, int barBottom)
{
    std::vector<Rgb> pixels;
    for (int y = 0; y < barBottom; y++) {
        for (int x = window.width - 56; x < window.width; x++)
            pixels.push_back(shot.At(window.x + x, window.y + y));
    }
    return pixels;
}

TEST_F(PlayMenu, UndoTakesBackAMouseMove)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    const std::optional<TileFace> placed = PlaceTile(*layout, 0, 0, 1, 1);
    ASSERT_TRUE(placed);
    const TileFace tile = *placed;
    ASSERT_TRUE(PressKeys("ctrl+z"));
    EXPECT_TRUE(WaitForCells(
        *layout, {{Side::kBoard, 1, 1, TileFace::Empty()}, {Side::kPuzzle, 0, 0, tile}}));
    ASSERT_TRUE(PressKeys("ctrl+shift+z"));
    EXPECT_TRUE(WaitForCells(
        *layout, {{Side::kBoard, 1, 1, tile}, {Side::kPuzzle, 0, 0, TileFace::Empty()}}));
}

TEST_F(PlayMenu, AHintOnAnEmptyBoardFillsItsFirstCell)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    ASSERT_TRUE(PressKeys("ctrl+h"));
    Image last;
    EXPECT_TRUE(WaitForShot(
        [&](const Image& shot) { return !layout->Read(shot, Side::kBoard, 0, 0).IsEmpty(); },
        &last))
        << "the hint placed no tile in the first cell";
    // One tile moved, from the right: eight remain there.
    int right = 0;
    for (int cell = 0; cell < 9; cell++)
        right += layout->Read(last, Side::kPuzzle, cell / 3, cell % 3).IsEmpty() ? 0 : 1;
    EXPECT_EQ(right, 8);
}

TEST_F(PlayMenu, TheClockAdvancesFromTheFirstMoveAndStandsStillWhilePaused)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    std::optional<WindowInfo> window = GameWindow();
    ASSERT_TRUE(window);
    auto clock = [&]() -> std::optional<std::vector<Rgb>> {
        std::optional<Image> shot = Shot();
        if (!shot)
            return std::nullopt;
        return ClockPixels(*shot, *window, BarBottom());
    };

    // Idle before the first move: the clock does not change.
    std::optional<std::vector<Rgb>> start = clock();
    ASSERT_TRUE(start);
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_TRUE(*clock() == *start) << "the clock ran before the first move";

    ASSERT_TRUE(DragTile(*layout, Side::kPuzzle, 0, 0, Side::kBoard, 0, 0));
    EXPECT_TRUE(WaitForShot([&](const Image& shot) {
        return !(ClockPixels(shot, *window, BarBottom()) == *start);
    })) << "the clock did not advance after the first move";

    // Paused: every cell shows empty and the clock stands still. The paused line lies over
    // the middle row.
    ASSERT_TRUE(PressKeys("p"));
    EXPECT_TRUE(WaitForShot([&](const Image& shot) {
        for (int cell = 0; cell < 9; cell++) {
            if (cell / 3 == 1)
                continue;
            if (!layout->Read(shot, Side::kPuzzle, cell / 3, cell % 3).IsEmpty() ||
                !layout->Read(shot, Side::kBoard, cell / 3, cell % 3).IsEmpty())
                return false;
        }
        return true;
    })) << "pausing left tiles in sight";
    std::optional<std::vector<Rgb>> paused = clock();
    ASSERT_TRUE(paused);
    std::this_thread::sleep_for(std::chrono::milliseconds(2200));
    EXPECT_TRUE(*clock() == *paused) << "the clock ran while paused";

    // A key resumes; the tiles come back and the clock goes on.
    ASSERT_TRUE(PressKeys("x"));
    EXPECT_TRUE(WaitForShot([&](const Image& shot) {
        return !layout->Read(shot, Side::kBoard, 0, 0).IsEmpty() &&
               !(ClockPixels(shot, *window, BarBottom()) == *paused);
    })) << "a key did not resume the game";
}

TEST_F(PlayMenu, BestTimesSurviveARestart)
{
    std::optional<BoardLayout> layout;
    ASSERT_TRUE(StartWinAndClosePicture(&layout));

    auto stored = [&]() {
        std::ifstream file(SettingsPath(), std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)),
                           std::istreambuf_iterator<char>());
    };
    ASSERT_EQ(StopGame(SIGTERM), 0);
    const std::string first = stored();
    EXPECT_NE(first.find("best3"), std::string::npos)
        << "no best time in the settings after the win";
    EXPECT_NE(first.find("bestdate3"), std::string::npos);

    // The next run reads it and writes it back with everything else, unchanged.
    ASSERT_TRUE(StartFreshGame());
    ASSERT_EQ(StopGame(SIGTERM), 0);
    EXPECT_EQ(stored(), first);
}

TEST_F(PlayMenu, SolveAsksThenFillsTheBoardAndLeavesNothingToUndoOrHint)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    const std::vector<WindowInfo> before = Desktop::Windows();
    // Solve asks first: Escape keeps the game, S gives it up.
    for (const char* answer : {"Escape", "s"}) {
        std::optional<WindowInfo> alert = ChooseWindowFromMenu(1, {kSolveRow}, {kFreshPlayRows});
        ASSERT_TRUE(alert) << "Solve asked nothing";
        ASSERT_TRUE(PressKeys(answer));
        ASSERT_TRUE(WaitForWindowGone(alert->id)) << answer;
    }
    Image solved;
    ASSERT_TRUE(WaitForShot(
        [&](const Image& shot) {
            for (int cell = 0; cell < 9; cell++) {
                if (layout->Read(shot, Side::kBoard, cell / 3, cell % 3).IsEmpty())
                    return false;
            }
            return true;
        },
        &solved))
        << "Solve did not fill the board";
    // No win picture.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_EQ(Desktop::Windows().size(), before.size());

    // Every item but Restart Puzzle, Best Times and the puzzle numbers is greyed now.
    std::optional<WindowInfo> menu = OpenMenu(1);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(WaitForItems(*menu, kSolvedPlayRows))
        << "Play offers more than Restart, Best Times, Statistics and the puzzle numbers";
    ASSERT_TRUE(PressKeys("Escape"));
    EXPECT_TRUE(WaitForWindowGone(menu->id));

    // Undo, Hint and Solve are disabled: their keys change nothing, and neither does a drag.
    ASSERT_TRUE(PressKeys("ctrl+z"));
    ASSERT_TRUE(PressKeys("ctrl+h"));
    ASSERT_TRUE(DragTile(*layout, Side::kBoard, 0, 0, Side::kPuzzle, 0, 0));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::optional<Image> after = Shot();
    ASSERT_TRUE(after);
    for (int cell = 0; cell < 9; cell++) {
        EXPECT_TRUE(layout->Read(*after, Side::kBoard, cell / 3, cell % 3) ==
                    layout->Read(solved, Side::kBoard, cell / 3, cell % 3))
            << "cell " << cell << " changed after Solve";
    }
}

} // namespace
