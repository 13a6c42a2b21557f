// The first start without a settings file: the window, its menu bar, the empty board on the
// left and a solvable set of tiles on the right, on the plain blue background.
#include "Desktop.h"
#include "GameTest.h"
#include "MenuReader.h"
#include "PuzzleSolver.h"

#include <filesystem>

namespace {

using FirstStart = GameTest;

TEST_F(FirstStart, ShowsAnEmptyBoardBesideNineTilesInAWindowTitledQuadrel)
{
    ASSERT_FALSE(std::filesystem::exists(SettingsPath()));
    ASSERT_TRUE(StartGame());
    // Waits for 461 by B+216 pixels, nine empty cells on the left, nine tiles on the right.
    std::optional<BoardLayout> layout = WaitForFreshGame(3, 60);
    ASSERT_TRUE(layout);
    std::optional<WindowInfo> window = GameWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->name, "Quadrel");
    EXPECT_EQ(window->x, 100);
    EXPECT_EQ(window->y, 100);
    // A menu bar of a few text lines' height at most, never a sliver.
    EXPECT_GE(layout->BarBottom(), 12);
    EXPECT_LE(layout->BarBottom(), 40);

    std::optional<Image> shot = Shot();
    ASSERT_TRUE(shot);
    EXPECT_EQ(ColourFraction(*shot, *layout, Rgb{51, 102, 152}), 1.0)
        << "the margins and the gap between the grids are not all the background blue";
    EXPECT_EQ(MenuReader::BarTitles(*shot, *window, layout->BarBottom()).size(), 3u)
        << "the menu bar should hold two titles, Game and Play, and the clock";

    // The tiles were cut from one solved board, so the player can always finish it.
    std::vector<TileFace> tiles = layout->ReadSide(*shot, BoardLayout::kPuzzle);
    EXPECT_TRUE(PuzzleSolver::Solve(tiles, 3)) << "the nine tiles fit together in no arrangement";
    // The window is the program's only one.
    EXPECT_EQ(Desktop::Windows().size(), 1u) << Desktop::Describe(Desktop::Windows());
}

} // namespace
