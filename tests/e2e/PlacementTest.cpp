// The window on a small screen (1024 by 768): a place remembered past the screen's right or
// bottom edge comes back on the screen, and a board that grows past the edge moves the window
// so that every cell can still be reached.
#include "Command.h"
#include "Desktop.h"
#include "GameTest.h"

#include <algorithm>
#include <csignal>
#include <filesystem>

namespace {

class Placement : public GameTest
{
protected:
    static constexpr int kWidth = 1024, kHeight = 768;
    std::pair<int, int> ScreenSize() const override { return {kWidth, kHeight}; }
};

TEST_F(Placement, AWindowLeftPastTheScreensEdgeComesBackOnIt)
{
    struct Case
    {
        int x, y;
    };
    // Partly off the screen, then wholly off it.
    for (const Case& c : {Case{700, 500}, Case{1100, 800}}) {
        SCOPED_TRACE("moved to " + std::to_string(c.x) + ", " + std::to_string(c.y));
        // A window manager keeps a window from going wholly off the screen.
        if (!WindowManagerName().empty() && c.x >= kWidth)
            continue;
        ASSERT_TRUE(StartFreshGame());
        ASSERT_TRUE(MoveGameWindow(c.x, c.y));
        // SIGTERM saves the settings as a quit does, with the pointer nowhere in particular.
        StopGame(SIGTERM);

        ASSERT_TRUE(StartFreshGame());
        std::optional<WindowInfo> window = GameWindow();
        ASSERT_TRUE(window);
        // The right and bottom edges 5 pixels inside the screen's; 460 by 234 with a 19-pixel
        // bar comes to 558, 500 and 558, 528.
        EXPECT_EQ(window->x, std::min(c.x, kWidth - 5 - window->width));
        EXPECT_EQ(window->y, std::min(c.y, kHeight - 5 - window->height));
        StopGame(SIGTERM);
    }
}

TEST_F(Placement, AGrowingBoardMovesTheWindowSoThatEveryCellCanBeReached)
{
    ASSERT_TRUE(StartFreshGame());
    // Master: 981 pixels wide from the default corner at 100, 100 would end at 1080.
    ASSERT_TRUE(ChooseFromGameMenu({1, 4}, {6, 5}));
    std::optional<BoardLayout> layout = WaitForFreshGame(7, 60);
    ASSERT_TRUE(layout);
    std::optional<WindowInfo> window = GameWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->x, kWidth - 5 - 981);
    EXPECT_EQ(window->y, 100);

    // The last column of the right grid is a tile the player can take.
    std::optional<Image> shot = Shot();
    ASSERT_TRUE(shot);
    TileFace last = layout->Read(*shot, Side::kPuzzle, 0, 6);
    ASSERT_TRUE(DragTile(*layout, Side::kPuzzle, 0, 6, Side::kBoard, 3, 3));
    EXPECT_TRUE(WaitForCells(
        *layout, {{Side::kBoard, 3, 3, last}, {Side::kPuzzle, 0, 6, TileFace::Empty()}}));
}

TEST_F(Placement, ANewBoardOfTheSameSizeLeavesTheWindowWhereThePlayerPutIt)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    ASSERT_TRUE(PlaceTile(*layout, 0, 0, 0, 0));
    // Partly off the screen's right edge: 700 + 461 > 1024.
    ASSERT_TRUE(MoveGameWindow(700, 300));
    std::optional<WindowInfo> window = GameWindow();
    ASSERT_TRUE(window);
    const BoardLayout moved(*window, layout->BarBottom(), 3, 60);
    ASSERT_TRUE(PressKeys("ctrl+n"));
    // The new board is empty again, and the window has not moved.
    ASSERT_TRUE(WaitForCells(moved, {{Side::kBoard, 0, 0, TileFace::Empty()}}));
    window = GameWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->x, 700);
    EXPECT_EQ(window->y, 300);
}

// Master does not fit the screen at Large tiles (1191 pixels wide): it comes at the largest
// tile size that fits the work area, Medium (981) on the whole screen, Small (841) where the
// desktop leaves only 900 columns to windows (a bare server has no window manager to publish
// that, so the test sets it).
TEST_F(Placement, ADifficultyComesAtTheLargestTileSizeThatFitsTheWorkArea)
{
    struct Case
    {
        const char* workArea; // _NET_WORKAREA as the test sets it, or none
        int tileSize;
    };
    for (const Case& c : {Case{nullptr, 60}, Case{"0, 0, 900, 768", 50}}) {
        SCOPED_TRACE(c.workArea ? c.workArea : "the whole screen");
        // A window manager publishes its own.
        if (c.workArea != nullptr && !WindowManagerName().empty())
            continue;
        if (c.workArea != nullptr) {
            ASSERT_TRUE(Command::Succeeds({"xprop", "-root", "-f", "_NET_WORKAREA", "32c", "-set",
                                           "_NET_WORKAREA", c.workArea}));
        }
        // Each case from the first start's defaults.
        std::filesystem::remove(SettingsPath());
        ASSERT_TRUE(StartFreshGame());
        ASSERT_TRUE(ChooseFromGameMenu({2, 2}, {6, 4}));
        ASSERT_TRUE(WaitForFreshGame(3, 75));
        ASSERT_TRUE(ChooseFromGameMenu({1, 4}, {6, 5}));
        std::optional<BoardLayout> layout = WaitForFreshGame(7, c.tileSize);
        ASSERT_TRUE(layout);
        std::optional<WindowInfo> window = GameWindow();
        ASSERT_TRUE(window);
        EXPECT_LE(window->x + window->width, kWidth);
        StopGame(SIGTERM);
    }
}

} // namespace
