// Tile content, emptiness and the rule that content moves while links stay with the cell.
#include <Grid.h>
#include <Tile.h>

#include <gtest/gtest.h>

#include <array>

namespace {

// A tile's numbers (left, top, right, bottom, id) and its links (left, top, right, bottom),
// each compared whole so that a failure prints all of it.
std::array<int, 5> Content(const Tile& tile)
{
    // The int elements make a failing comparison print numbers instead of characters.
    return {tile.left, tile.top, tile.right, tile.bottom, tile.id};
}

std::array<const Tile*, 4> Links(const Tile& tile)
{
    return {tile.leftNeighbor, tile.topNeighbor, tile.rightNeighbor, tile.bottomNeighbor};
}

constexpr std::array<const Tile*, 4> kNoLinks = {nullptr, nullptr, nullptr, nullptr};

struct EmptinessCase
{
    // Same order as the constructor's arguments, which the test passes straight through.
    uint8 left, top, right, bottom;
    bool empty;
};

TEST(Tile, DefaultIsEmptyUnlinkedWithIdZero)
{
    Tile tile;
    EXPECT_TRUE(tile.IsEmpty());
    EXPECT_EQ(Content(tile), (std::array<int, 5>{255, 255, 255, 255, 0}));
    EXPECT_EQ(Links(tile), kNoLinks);
}

TEST(Tile, EmptyWhenAnyNumberHasItsHighBitSet)
{
    // The high bit starts at 128: 200 (0xC8) has it and 127 (0x7F) is the largest value without
    // it. The rows with one 128 and three zeros prove that each side is looked at by itself.
    const EmptinessCase cases[] = {
        {3, 7, 200, 1, true},        {128, 0, 0, 0, true}, {0, 128, 0, 0, true},
        {0, 0, 128, 0, true},        {0, 0, 0, 128, true}, {255, 255, 255, 255, true},
        {127, 127, 127, 127, false}, {0, 0, 0, 0, false},  {9, 9, 9, 9, false},
    };
    for (const EmptinessCase& c : cases) {
        Tile tile(c.left, c.top, c.right, c.bottom);
        // A uint8 would be streamed as a character, hence the casts.
        EXPECT_EQ(tile.IsEmpty(), c.empty)
            << int(c.left) << " " << int(c.top) << " " << int(c.right) << " " << int(c.bottom);
    }
}

TEST(Tile, AssignmentMovesContentAndKeepsLinks)
{
    // In a 3x3 grid cell 4 is the centre, so it has all four neighbours: 3 on the left, 1 above, 5
    // on the right and 7 below.
    Grid grid(3);
    Tile source(1, 2, 3, 4);
    source.id = 5;
    Tile* target = grid.TileAt(4);

    // The returned reference is kept to show that assignment yields the target itself and not a
    // copy.
    Tile& result = (*target = source);

    EXPECT_EQ(&result, target);
    EXPECT_EQ(Content(*target), (std::array<int, 5>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Links(*target), (std::array<const Tile*, 4>{grid.TileAt(3), grid.TileAt(1),
                                                          grid.TileAt(5), grid.TileAt(7)}));
}

TEST(Tile, AssigningFromALinkedTileDoesNotTakeItsLinks)
{
    Grid grid(3);
    Tile* source = grid.TileAt(0);
    source->SetValues(1, 2, 3, 4);
    // Cell 8 links left and up, cell 0 right and down. The two differ in all four links, so any
    // link taken over from the source would show.
    Tile* target = grid.TileAt(8);

    *target = *source;

    EXPECT_EQ(Links(*target),
              (std::array<const Tile*, 4>{grid.TileAt(7), grid.TileAt(5), nullptr, nullptr}));
}

TEST(Tile, CopyTakesContentButNoLinks)
{
    Grid grid(3);
    Tile* original = grid.TileAt(4);
    original->SetValues(6, 7, 8, 9);
    original->id = 11;

    // Unlike an assigned tile, a newly constructed one stands in no cell and has no links to keep,
    // so they must all be null.
    Tile copy(*original);

    EXPECT_EQ(Content(copy), (std::array<int, 5>{6, 7, 8, 9, 11}));
    EXPECT_EQ(Links(copy), kNoLinks);
}

TEST(Tile, SetValuesAndMakeEmptyLeaveIdAndLinks)
{
    Grid grid(3);
    Tile* tile = grid.TileAt(4);
    // Not the default 0, so a reset of the id would be noticed.
    tile->id = 7;

    tile->SetValues(0, 1, 2, 3);
    EXPECT_FALSE(tile->IsEmpty());
    EXPECT_EQ(tile->id, 7);

    tile->MakeEmpty();
    EXPECT_TRUE(tile->IsEmpty());
    EXPECT_EQ(Content(*tile), (std::array<int, 5>{255, 255, 255, 255, 7}));
    EXPECT_EQ(Links(*tile), (std::array<const Tile*, 4>{grid.TileAt(3), grid.TileAt(1),
                                                        grid.TileAt(5), grid.TileAt(7)}));
}

} // namespace
