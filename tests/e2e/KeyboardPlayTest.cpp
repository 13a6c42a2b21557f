// A whole game won with the keyboard alone: the arrows walk the cursor to each tile, Space
// picks it up, the arrows carry it home over the gap, Return puts it down; the win picture.
#include "Desktop.h"
#include "GameTest.h"
#include "PuzzleSolver.h"

#include <string>

namespace {

using KeyboardPlay = GameTest;

constexpr Rgb kTakenGreen = {0, 170, 0};

// The cursor as the player follows it: a row and one of six columns, the board's three then
// the tiles' three, starting on the tiles' first cell.
struct Cursor
{
    int row = 0;
    int column = 3;
};

TEST_F(KeyboardPlay, AWholeGameIsWonWithTheKeyboardAlone)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    std::optional<Image> shot = Shot();
    ASSERT_TRUE(shot);
    const std::vector<TileFace> tiles = layout->ReadSide(*shot, Side::kPuzzle);
    const std::optional<std::vector<int>> solution = PuzzleSolver::Solve(tiles, 3);
    ASSERT_TRUE(solution) << "the tiles fit together in no arrangement";

    Cursor cursor;
    auto walkTo = [&](int row, int column) {
        for (; cursor.column > column; cursor.column--)
            ASSERT_TRUE(PressKeys("Left"));
        for (; cursor.column < column; cursor.column++)
            ASSERT_TRUE(PressKeys("Right"));
        for (; cursor.row > row; cursor.row--)
            ASSERT_TRUE(PressKeys("Up"));
        for (; cursor.row < row; cursor.row++)
            ASSERT_TRUE(PressKeys("Down"));
    };
    // The first arrow shows the cursor where it stands and does not move it.
    ASSERT_TRUE(PressKeys("Down"));

    const std::vector<WindowInfo> before = Desktop::Windows();
    for (int cell = 0; cell < 9; cell++) {
        const int tile = (*solution)[size_t(cell)];
        walkTo(tile / 3, 3 + tile % 3);
        ASSERT_TRUE(PressKeys("space"));
        walkTo(cell / 3, cell % 3);
        // Carried over its empty home cell, whose neighbours it matches: a green frame.
        const int x = layout->CellLeft(Side::kBoard, cell / 3, cell % 3) + 5;
        const int y = layout->CellTop(cell / 3) + 30;
        Image last;
        EXPECT_TRUE(WaitForShot([&](const Image& s) { return s.At(x, y) == kTakenGreen; }, &last))
            << "cell " << cell << " shows " << last.At(x, y) << " where the frame should be";
        ASSERT_TRUE(PressKeys("Return"));
        // The last move wins, and the board is dealt again at once.
        if (cell < 8) {
            ASSERT_TRUE(
                WaitForCells(*layout, {{Side::kBoard, cell / 3, cell % 3, tiles[size_t(tile)]},
                                       {Side::kPuzzle, tile / 3, tile % 3, TileFace::Empty()}}))
                << "move " << cell;
        }
    }
    std::optional<WindowInfo> picture = WaitForNewWindow(
        before, kWait, [](const WindowInfo& w) { return w.width == 200 && w.height == 200; });
    ASSERT_TRUE(picture) << "the board filled by keys showed no win picture; windows:\n"
                         << Desktop::Describe(Desktop::Windows());
    EXPECT_TRUE(WaitForFreshGame(3, 60));
    ASSERT_TRUE(PressKeys("Escape"));
    EXPECT_TRUE(WaitForWindowGone(picture->id)) << "Escape did not close the win picture";
}

} // namespace
