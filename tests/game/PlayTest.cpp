// Play through injected mouse events: drags between and within the grids, refused drops,
// stale requests, and a whole game played to the win.
#include "GameFixture.h"

#include <GameMessages.h>
#include <Tile.h>
#include <TileView.h>
#include <Window.h>

#include <set>

namespace {

using Content = TileContent;

class PlayTest : public GameFixture
{
protected:
    // Every tile of the game is still there exactly once, on one side or the other.
    void ExpectAllTilesPresent() const
    {
        const int32 cells = GridSize() * GridSize();
        std::multiset<uint16> ids;
        for (int32 i = 0; i < cells; i++) {
            for (TileView* view : {Left(i), Right(i)}) {
                const Content content = Of(view);
                if (!content.empty)
                    ids.insert(content.id);
            }
        }
        ASSERT_EQ(ids.size(), size_t(cells));
        for (int32 i = 0; i < cells; i++)
            EXPECT_EQ(ids.count(uint16(i)), 1u) << "id " << i;
    }
};

TEST_F(PlayTest, DragFromTheRightToAnEmptyBoardMovesTheTile)
{
    Start();
    const Content moving = Of(Right(0));
    Drag(Right(0), Left(4));
    EXPECT_EQ(Of(Left(4)), moving);
    EXPECT_TRUE(Of(Right(0)).empty);
    ExpectAllTilesPresent();
}

TEST_F(PlayTest, RefusedDropsChangeNothing)
{
    Start();
    // Home tiles 0 and 1 match each other; a tile whose left edge differs from tile 0's
    // right edge may not stand next to it.
    Drag(RightHolding(0), Left(0));
    const uint8 edge = Of(Left(0)).right;
    TileView* mismatch = nullptr;
    for (int32 i = 0; i < 9 && mismatch == nullptr; i++) {
        const Content content = Of(Right(i));
        if (!content.empty && content.left != edge)
            mismatch = Right(i);
    }
    ASSERT_NE(mismatch, nullptr) << "every tile's left edge matches: an unlucky puzzle";
    const Content before = Of(mismatch);
    Drag(mismatch, Left(1));
    EXPECT_TRUE(Of(Left(1)).empty);
    EXPECT_EQ(Of(mismatch), before);

    // Onto a cell that holds a tile, from either side; onto the tile's own cell.
    const Content home = Of(Left(0));
    Drag(mismatch, Left(0));
    EXPECT_EQ(Of(Left(0)), home);
    EXPECT_EQ(Of(mismatch), before);
    TileView* other = mismatch == Right(8) ? Right(7) : Right(8);
    const Content otherBefore = Of(other);
    if (!otherBefore.empty) {
        Drag(Left(0), other);
        EXPECT_EQ(Of(Left(0)), home);
        EXPECT_EQ(Of(other), otherBefore);
    }
    Drag(Left(0), Left(0));
    EXPECT_EQ(Of(Left(0)), home);

    // From an empty cell nothing starts.
    Drag(Left(2), Left(3));
    EXPECT_TRUE(Of(Left(3)).empty);
    ExpectAllTilesPresent();
}

TEST_F(PlayTest, SlideWithinTheBoardAndTakeATileBack)
{
    Start();
    const Content moving = Of(Right(3));
    Drag(Right(3), Left(0));
    // One cell to the right: the tile's own old cell is not a neighbour that counts.
    Drag(Left(0), Left(1));
    EXPECT_TRUE(Of(Left(0)).empty);
    EXPECT_EQ(Of(Left(1)), moving);

    // Back to an empty cell of the right grid, which takes any tile.
    Drag(Left(1), Right(3));
    EXPECT_TRUE(Of(Left(1)).empty);
    EXPECT_EQ(Of(Right(3)), moving);
    ExpectAllTilesPresent();
}

// A request that was posted before a new game names views that are gone, or whose addresses
// the new board's views have taken over. Either way no tile may be lost or doubled: a view
// that is gone is ignored, and a reused address may at most make a legal move.
TEST_F(PlayTest, RequestsForViewsOfAnOldBoardLoseNoTile)
{
    Start();
    const std::vector<std::pair<TileView*, TileView*>> requests = {
        {Left(0), Right(1)}, {Right(0), Left(0)}, {Left(2), Right(2)}, {Right(4), Right(5)}};
    GameWindow()->PostMessage(M_NEW_GAME);
    for (const auto& [from, to] : requests) {
        BMessage check(M_CHECK_DROP);
        check.AddPointer("from", from);
        check.AddPointer("to", to);
        GameWindow()->PostMessage(&check);
    }
    Idle();
    ExpectAllTilesPresent();

    // A request without one of its fields is ignored.
    std::vector<Content> before;
    for (int32 i = 0; i < 9; i++)
        before.push_back(Of(Right(i)));
    for (const char* field : {"from", "to"}) {
        BMessage bare(M_CHECK_DROP);
        bare.AddPointer("from", Right(0));
        bare.AddPointer("to", Left(8));
        bare.RemoveName(field);
        GameWindow()->PostMessage(&bare);
    }
    Idle();
    for (int32 i = 0; i < 9; i++)
        EXPECT_EQ(Of(Right(i)), before[size_t(i)]) << i;
}

TEST_F(PlayTest, WholeGamePlayedToTheWin)
{
    BMessage settings;
    settings.AddInt8("gridsize", 4);
    WriteSettings(settings);
    Start();

    const int32 cells = 16;
    for (uint16 id = 0; id < cells; id++) {
        TileView* source = RightHolding(id);
        ASSERT_NE(source, nullptr) << "id " << id;
        if (id + 1 < cells) {
            Drag(source, Left(id));
            ASSERT_EQ(Of(Left(id)).id, id);
            ASSERT_FALSE(Of(Left(id)).empty);
            BPrivate::HeadlessWindow modal;
            ASSERT_FALSE(ModalWindow(&modal)) << "won before the last tile";
        } else {
            Drag(source, Left(id));
        }
    }

    // The win picture, 200 by 200, centred on the 1024 by 768 screen.
    BPrivate::HeadlessWindow win;
    ASSERT_TRUE(ModalWindow(&win));
    EXPECT_EQ(win.frame, BRect(412, 284, 611, 483));

    // Behind it a new game of the same size has begun.
    EXPECT_EQ(GridSize(), 4);
    for (int32 i = 0; i < cells; i++) {
        EXPECT_TRUE(Of(Left(i)).empty);
        EXPECT_FALSE(Of(Right(i)).empty);
    }

    // A click anywhere on the picture closes it.
    Click(BPoint(430, 300), 2);
    EXPECT_FALSE(ModalWindow(&win));
}

} // namespace
