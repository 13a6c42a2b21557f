// Tile content, emptiness and the rule that content moves while links stay with the cell.
#include <Grid.h>
#include <Tile.h>

#include <gtest/gtest.h>

namespace {

struct EmptinessCase
{
    uint8 left, top, right, bottom;
    bool empty;
};

TEST(Tile, DefaultIsEmptyUnlinkedWithIdZero)
{
    Tile tile;
    EXPECT_TRUE(tile.IsEmpty());
    EXPECT_EQ(tile.left, 255);
    EXPECT_EQ(tile.top, 255);
    EXPECT_EQ(tile.right, 255);
    EXPECT_EQ(tile.bottom, 255);
    EXPECT_EQ(tile.id, 0);
    EXPECT_EQ(tile.leftNeighbor, nullptr);
    EXPECT_EQ(tile.topNeighbor, nullptr);
    EXPECT_EQ(tile.rightNeighbor, nullptr);
    EXPECT_EQ(tile.bottomNeighbor, nullptr);
}

TEST(Tile, EmptyWhenAnyNumberHasItsHighBitSet)
{
    const EmptinessCase cases[] = {
        {3, 7, 200, 1, true},        {128, 0, 0, 0, true}, {0, 128, 0, 0, true},
        {0, 0, 128, 0, true},        {0, 0, 0, 128, true}, {255, 255, 255, 255, true},
        {127, 127, 127, 127, false}, {0, 0, 0, 0, false},  {9, 9, 9, 9, false},
    };
    for (const EmptinessCase& c : cases) {
        Tile tile(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(tile.IsEmpty(), c.empty)
            << int(c.left) << " " << int(c.top) << " " << int(c.right) << " " << int(c.bottom);
    }
}

TEST(Tile, AssignmentMovesContentAndKeepsLinks)
{
    Grid grid(3);
    Tile source(1, 2, 3, 4);
    source.id = 5;
    Tile* target = grid.TileAt(4);

    Tile& result = (*target = source);

    EXPECT_EQ(&result, target);
    EXPECT_EQ(target->left, 1);
    EXPECT_EQ(target->top, 2);
    EXPECT_EQ(target->right, 3);
    EXPECT_EQ(target->bottom, 4);
    EXPECT_EQ(target->id, 5);
    EXPECT_EQ(target->leftNeighbor, grid.TileAt(3));
    EXPECT_EQ(target->topNeighbor, grid.TileAt(1));
    EXPECT_EQ(target->rightNeighbor, grid.TileAt(5));
    EXPECT_EQ(target->bottomNeighbor, grid.TileAt(7));
}

TEST(Tile, AssigningFromALinkedTileDoesNotTakeItsLinks)
{
    Grid grid(3);
    Tile* source = grid.TileAt(0);
    source->SetValues(1, 2, 3, 4);
    Tile* target = grid.TileAt(8);

    *target = *source;

    EXPECT_EQ(target->leftNeighbor, grid.TileAt(7));
    EXPECT_EQ(target->topNeighbor, grid.TileAt(5));
    EXPECT_EQ(target->rightNeighbor, nullptr);
    EXPECT_EQ(target->bottomNeighbor, nullptr);
}

TEST(Tile, CopyTakesContentButNoLinks)
{
    Grid grid(3);
    Tile* original = grid.TileAt(4);
    original->SetValues(6, 7, 8, 9);
    original->id = 11;

    Tile copy(*original);

    EXPECT_EQ(copy.left, 6);
    EXPECT_EQ(copy.top, 7);
    EXPECT_EQ(copy.right, 8);
    EXPECT_EQ(copy.bottom, 9);
    EXPECT_EQ(copy.id, 11);
    EXPECT_EQ(copy.leftNeighbor, nullptr);
    EXPECT_EQ(copy.topNeighbor, nullptr);
    EXPECT_EQ(copy.rightNeighbor, nullptr);
    EXPECT_EQ(copy.bottomNeighbor, nullptr);
}

TEST(Tile, SetValuesAndMakeEmptyLeaveIdAndLinks)
{
    Grid grid(3);
    Tile* tile = grid.TileAt(4);
    tile->id = 7;

    tile->SetValues(0, 1, 2, 3);
    EXPECT_FALSE(tile->IsEmpty());
    EXPECT_EQ(tile->id, 7);

    tile->MakeEmpty();
    EXPECT_TRUE(tile->IsEmpty());
    EXPECT_EQ(tile->left, 255);
    EXPECT_EQ(tile->top, 255);
    EXPECT_EQ(tile->right, 255);
    EXPECT_EQ(tile->bottom, 255);
    EXPECT_EQ(tile->id, 7);
    EXPECT_EQ(tile->leftNeighbor, grid.TileAt(3));
    EXPECT_EQ(tile->bottomNeighbor, grid.TileAt(7));
}

} // namespace
