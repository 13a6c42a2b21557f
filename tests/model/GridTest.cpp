// Grid construction: tiles, neighbour links, membership and the stops for broken invariants.
#include <Grid.h>

#include <gtest/gtest.h>

namespace {

// Expected link targets as list positions, -1 for none: left, top, right, bottom.
struct Links
{
    int left, top, right, bottom;
};

// Turns a position from the table into the pointer a link should hold, with -1 becoming null.
Tile* At(Grid& grid, int position)
{
    return position < 0 ? nullptr : grid.fTiles[size_t(position)];
}

// Links are compared as pointers, so each must name the very tile in this grid's list. An expected
// -1 demands a null link, which is how a tile on the border is told apart.
void ExpectLinks(Grid& grid, int position, const Links& expected)
{
    const Tile* tile = grid.fTiles[size_t(position)];
    EXPECT_EQ(tile->leftNeighbor, At(grid, expected.left)) << "left of " << position;
    EXPECT_EQ(tile->topNeighbor, At(grid, expected.top)) << "top of " << position;
    EXPECT_EQ(tile->rightNeighbor, At(grid, expected.right)) << "right of " << position;
    EXPECT_EQ(tile->bottomNeighbor, At(grid, expected.bottom)) << "bottom of " << position;
}

TEST(Grid, FreshThreeByThreeHasEmptyTilesWithIdZero)
{
    Grid grid(3);
    EXPECT_EQ(grid.fSize, 3u);
    ASSERT_EQ(grid.fTiles.size(), 9u);
    for (const Tile* tile : grid.fTiles) {
        EXPECT_TRUE(tile->IsEmpty());
        EXPECT_EQ(tile->id, 0);
    }
}

TEST(Grid, ThreeByThreeLinksEveryCellToItsNeighbours)
{
    Grid grid(3);
    // Cell 4 in the middle has all four links. Cells 2 and 3 follow each other in the list but are
    // not linked, since a row's end does not run on into the next row.
    const Links expected[9] = {
        {-1, -1, 1, 3}, {0, -1, 2, 4},  {1, -1, -1, 5}, {-1, 0, 4, 6},  {3, 1, 5, 7},
        {4, 2, -1, 8},  {-1, 3, 7, -1}, {6, 4, 8, -1},  {7, 5, -1, -1},
    };
    for (int position = 0; position < 9; position++)
        ExpectLinks(grid, position, expected[position]);
}

TEST(Grid, SizeOneHasASingleUnlinkedTile)
{
    Grid grid(1);
    ASSERT_EQ(grid.fTiles.size(), 1u);
    ExpectLinks(grid, 0, {-1, -1, -1, -1});
}

// Derives the links from row and column instead of a table. At size 7, position 8 is row 1, column
// 1 and expects 7, 1, 9 and 15.
TEST(Grid, LinksFollowRowsAndColumnsAtEverySize)
{
    for (int size = 1; size <= 7; size++) {
        Grid grid(static_cast<uint8>(size));
        ASSERT_EQ(grid.fTiles.size(), size_t(size * size));
        for (int row = 0; row < size; row++) {
            for (int column = 0; column < size; column++) {
                int p = row * size + column;
                ExpectLinks(grid, p,
                            {column > 0 ? p - 1 : -1, row > 0 ? p - size : -1,
                             column < size - 1 ? p + 1 : -1, row < size - 1 ? p + size : -1});
            }
        }
    }
}

TEST(Grid, TileAtGivesListPositionsUpToTheLast)
{
    Grid grid(3);
    for (uint16 index = 0; index < 9; index++)
        EXPECT_EQ(grid.TileAt(index), grid.fTiles[index]);
}

// Three tiles carry the same numbers, so a comparison by value would wrongly accept the other
// grid's tile and the loose one. Cell 8 checks that the search reaches the last tile.
TEST(Grid, HasTileIsMembershipByIdentity)
{
    Grid board(3);
    Grid puzzle(3);
    board.TileAt(2)->SetValues(1, 2, 3, 4);
    puzzle.TileAt(2)->SetValues(1, 2, 3, 4);
    Tile loose(1, 2, 3, 4);

    EXPECT_TRUE(board.HasTile(board.TileAt(2)));
    EXPECT_TRUE(board.HasTile(board.TileAt(8)));
    EXPECT_FALSE(board.HasTile(puzzle.TileAt(2)));
    EXPECT_FALSE(board.HasTile(&loose));
    EXPECT_FALSE(board.HasTile(nullptr));
}

TEST(GridDeathTest, SizeZeroStops)
{
    // The statement runs in a child process, which must die with a matching message on its error
    // output; the test program itself goes on.
    EXPECT_DEATH({ Grid grid(0); }, "Programmer Error: Grid has 0 tiles");
}

TEST(GridDeathTest, SizesAboveSevenStop)
{
    // 8 is the first size refused and 255 the largest a uint8 can hold.
    EXPECT_DEATH({ Grid grid(8); }, "Programmer Error: Grid has more than 7 tiles per side");
    EXPECT_DEATH({ Grid grid(255); }, "Programmer Error: ");
}

TEST(GridDeathTest, TileAtPastTheLastStops)
{
    // The grid is built outside the death statements, so only the TileAt call can be what stops.
    Grid grid(3);
    EXPECT_DEATH(grid.TileAt(9), "Programmer Error: Tile index too big");
    EXPECT_DEATH(grid.TileAt(65535), "Programmer Error: Tile index too big");
    // Index 1 is valid in the larger grid but not here, so the limit must follow the number of
    // tiles.
    Grid single(1);
    EXPECT_DEATH(single.TileAt(1), "Programmer Error: Tile index too big");
}

} // namespace
