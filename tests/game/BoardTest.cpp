// Board building: where every tile view stands, how big the window becomes, and what a new
// game leaves behind.
#include "GameFixture.h"

#include <MenuBar.h>
#include <Tile.h>
#include <TileView.h>
#include <View.h>
#include <Window.h>

#include <algorithm>
#include <set>
#include <string>

namespace {

struct LayoutCase
{
    int8 gridSize;
    int8 tileSize;
    float width;       // of the window's bounds
    float heightBelow; // of the window's bounds, below the menu bar's frame bottom
    float rightGridX;  // left edge of the right grid's first column
};

class BoardLayoutTest : public GameFixture, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(BoardLayoutTest, PlacesEveryViewAndSizesTheWindow)
{
    const LayoutCase& c = GetParam();
    BMessage settings;
    settings.AddInt8("gridsize", c.gridSize);
    settings.AddInt8("tilesize", c.tileSize);
    // Left-top on the screen, so that nothing is pulled and only the size is in question.
    settings.AddPoint("corner", BPoint(0, 0));
    WriteSettings(settings);
    UseLargeScreen();
    Start();

    const float bar = MenuBar()->Frame().bottom;
    const BRect frame = GameFrame();
    EXPECT_EQ(frame.Width(), c.width);
    EXPECT_EQ(frame.Height(), bar + c.heightBelow);

    const float pitch = float(c.tileSize) + 5;
    ASSERT_EQ(GridSize(), c.gridSize);
    for (int32 row = 0; row < c.gridSize; row++) {
        for (int32 column = 0; column < c.gridSize; column++) {
            const int32 index = row * c.gridSize + column;
            const float y = bar + 10 + row * pitch;
            const BRect left(10 + column * pitch, y, 10 + column * pitch + c.tileSize,
                             y + c.tileSize);
            const BRect right(c.rightGridX + column * pitch, y,
                              c.rightGridX + column * pitch + c.tileSize, y + c.tileSize);
            EXPECT_EQ(Left(index)->Frame(), left) << "left " << index;
            EXPECT_EQ(Right(index)->Frame(), right) << "right " << index;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WorkedExamples, BoardLayoutTest,
                         ::testing::Values(LayoutCase{3, 60, 460, 215, 255},
                                           LayoutCase{3, 50, 400, 185, 225},
                                           LayoutCase{5, 75, 870, 420, 460},
                                           LayoutCase{7, 100, 1540, 755, 795}),
                         [](const auto& info) {
                             return "Grid" + std::to_string(info.param.gridSize) + "Tile" +
                                    std::to_string(info.param.tileSize);
                         });

class BoardTest : public GameFixture
{
};

TEST_F(BoardTest, NewGamesLeaveOnlyTheMenuBarAndTheNewTileViews)
{
    Start();
    ChooseMenu({"New"});
    ChooseMenu({"New"});

    GameWindow()->Lock();
    BView* back = BackView();
    ASSERT_EQ(back->CountChildren(), 1 + 2 * 9);
    EXPECT_EQ(back->ChildAt(0), MenuBar());
    std::set<uint16> ids;
    for (int32 index = 0; index < 9; index++) {
        TileView* left = Left(index);
        TileView* right = Right(index);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        EXPECT_TRUE(left->GetTile()->IsEmpty());
        EXPECT_FALSE(right->GetTile()->IsEmpty());
        ids.insert(right->GetTile()->id);
    }
    GameWindow()->Unlock();
    // The right grid holds each generated tile once.
    EXPECT_EQ(ids.size(), 9u);
    EXPECT_EQ(*ids.rbegin(), 8);
}

// The whole board redraws from the model: the right grid shows the puzzle's tiles and the
// left grid empty cells, and a new game leaves the window's left-top where it was.
TEST_F(BoardTest, TileSizeChangeKeepsTheWindowsLeftTop)
{
    Start();
    const BPoint before = GameFrame().LeftTop();
    ChooseMenu({"Tile Size", "Extra Large"});
    EXPECT_EQ(GameFrame().LeftTop(), before);
    EXPECT_EQ(GameFrame().Width(), 2 * 3 * 105 + 70);
    EXPECT_EQ(Left(0)->Frame().Width(), 100);
}

// A board that grows past the screen's edge (1024 by 768 here) moves the window left until
// it fits; a board that shrinks leaves it there.
TEST_F(BoardTest, GrowingPastTheScreenMovesTheWindowBackOntoIt)
{
    Start();
    const std::vector<std::pair<std::vector<std::string>, BPoint>> steps = {
        {{"Tile Size", "Extra Large"}, BPoint(100, 100)}, // 701 wide: fits where it stands
        {{"Difficulty", "Master"}, BPoint(38, 100)},      // at Medium tiles, 981 wide: 1018 - 980
        {{"Difficulty", "Beginner"}, BPoint(38, 100)},    // fits where it stands
    };
    for (const auto& [path, corner] : steps) {
        ChooseMenu(path);
        EXPECT_EQ(GameFrame().LeftTop(), corner)
            << path.back() << ": at " << GameFrame().left << ", " << GameFrame().top;
    }
}

// A board no larger than the one before leaves the window where the player put it, also
// partly off the screen; only one that grew is moved back onto it.
TEST_F(BoardTest, OnlyABoardThatGrewMovesTheWindow)
{
    Start();
    GameWindow()->Lock();
    GameWindow()->MoveTo(900, 300);
    GameWindow()->Unlock();
    Idle();
    const std::vector<std::pair<std::vector<std::string>, BPoint>> steps = {
        {{"New"}, BPoint(900, 300)},
        {{"Tile Size", "Small"}, BPoint(900, 300)},
        {{"Tile Size", "Medium"}, BPoint(558, 300)}, // 461 wide again: 1018 - 460
    };
    for (const auto& [path, corner] : steps) {
        ChooseMenu(path);
        EXPECT_EQ(GameFrame().LeftTop(), corner)
            << path.back() << ": at " << GameFrame().left << ", " << GameFrame().top;
    }
}

} // namespace
