// Takes the README's pictures of the real game with the test machinery; not a test. Run:
//   QUADREL_SCREENSHOTS=docs/screenshots build/tests/e2e/e2e_screenshots
#include "GameTest.h"
#include "PuzzleSolver.h"

#include <chrono>
#include <cstdlib>
#include <thread>
#include <filesystem>

namespace {

using Screenshots = GameTest;

constexpr size_t kGameItems = 6;

TEST_F(Screenshots, Take)
{
    const char* folder = std::getenv("QUADREL_SCREENSHOTS");
    ASSERT_NE(folder, nullptr) << "set QUADREL_SCREENSHOTS to the folder for the pictures";
    std::filesystem::create_directories(folder);
    auto save = [&](const char* name) {
        std::string path = std::string(folder) + "/" + name;
        EXPECT_TRUE(SaveWindowShot(path)) << path;
    };

    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    save("fresh-board.png");

    // Half a game on a background: the first five cells of a solution placed.
    std::vector<std::string> files = BackgroundFiles();
    ASSERT_FALSE(files.empty());
    int index = 0;
    for (size_t i = 0; i < files.size(); i++) {
        if (files[i].rfind("Parquet", 0) == 0)
            index = int(i);
    }
    ASSERT_TRUE(ChooseFromGameMenu({3, 1 + index}, {kGameItems, 1 + files.size()}));
    std::optional<Image> shot = Shot();
    ASSERT_TRUE(shot);
    std::vector<TileFace> tiles = layout->ReadSide(*shot, Side::kPuzzle);
    std::optional<std::vector<int>> solution = PuzzleSolver::Solve(tiles, 3);
    ASSERT_TRUE(solution);
    for (int cell = 0; cell < 5; cell++) {
        int tile = (*solution)[size_t(cell)];
        ASSERT_TRUE(
            DragTile(*layout, Side::kPuzzle, tile / 3, tile % 3, Side::kBoard, cell / 3, cell % 3));
        ASSERT_TRUE(
            WaitForCells(*layout, {{Side::kBoard, cell / 3, cell % 3, tiles[size_t(tile)]}}));
    }
    save("half-played.png");

    // The Play menu open over the half-played game.
    ASSERT_TRUE(OpenMenu(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    {
        std::optional<Image> screen = Shot();
        std::optional<WindowInfo> window = GameWindow();
        ASSERT_TRUE(screen && window);
        // The window and the menu hanging below its bar.
        EXPECT_TRUE(screen->SavePng(std::string(folder) + "/play-menu.png", window->x, window->y,
                                    window->width, window->height));
    }
    ASSERT_TRUE(PressKeys("Escape"));

    // The next tile carried home with the keys: its face dimmed where it lies, its picture and
    // a green frame in the cell it fits. The cursor shows on the right grid's first cell.
    {
        int row = 0;
        int column = 3;
        auto walkTo = [&](int toRow, int toColumn) {
            for (; column != toColumn; column += toColumn > column ? 1 : -1)
                ASSERT_TRUE(PressKeys(toColumn > column ? "Right" : "Left"));
            for (; row != toRow; row += toRow > row ? 1 : -1)
                ASSERT_TRUE(PressKeys(toRow > row ? "Down" : "Up"));
        };
        ASSERT_TRUE(PressKeys("Down"));
        const int tile = (*solution)[5];
        walkTo(tile / 3, 3 + tile % 3);
        ASSERT_TRUE(PressKeys("space"));
        walkTo(1, 2);
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        save("keyboard-carry.png");
        ASSERT_TRUE(PressKeys("Escape"));
    }

    // Master: seven by seven, on the plain background again.
    ASSERT_TRUE(ChooseFromGameMenu({3, 0}, {kGameItems, 1 + files.size()}));
    ASSERT_TRUE(ChooseFromGameMenu({1, 4}, {kGameItems, 5}));
    ASSERT_TRUE(WaitForFreshGame(7, 60));
    save("master.png");
}

} // namespace
