// Puzzle generation: how many rand() values it takes, what it draws them into, and its shuffle.
#include <Grid.h>
#include <RandomDraw.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <vector>

namespace {

// Each seeded test repeats its checks for these four values; the last is the largest a 32-bit
// unsigned seed can hold.
const unsigned kSeeds[] = {1, 42, 20240601, 4294967295u};

// The list put back in id order: entry i is the content generated for cell i.
std::vector<const Tile*> InIdOrder(const Grid& grid)
{
    // Slots start null so that a bad id shows: an id past the end is dropped and a repeated one
    // overwrites its slot, and either way some other slot stays null. With as many tiles as slots,
    // no null left means the ids are a permutation.
    std::vector<const Tile*> ordered(grid.fTiles.size(), nullptr);
    for (const Tile* tile : grid.fTiles) {
        if (tile->id < ordered.size())
            ordered[tile->id] = tile;
    }
    return ordered;
}

// The digit is the whole part of value * 10 / 2^31, which spreads the range 0 to 2^31 - 1 over 0
// to 9. For example 1073741824 is exactly 2^30 and gives 5, while one less still gives 4.
TEST(RandomDraw, DigitAtTheEndsAndStepsOfTheRange)
{
    struct Case
    {
        int32 value;
        uint8 digit;
    };
    // 2^31 / 10 = 214748364.8, so the step from 0 to 1 lies between these two values.
    const Case cases[] = {
        {0, 0}, {214748364, 0}, {214748365, 1}, {1073741823, 4}, {1073741824, 5}, {2147483647, 9},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DigitFromRandom(c.value), c.digit) << c.value;
}

// The same scaling with count in place of 10, so the result stays below count even for the largest
// value: 2147483647 of 9 gives 8. A count of 1 leaves only position 0.
TEST(RandomDraw, PositionAtTheEndsAndStepsOfTheRange)
{
    struct Case
    {
        int32 value;
        uint32 count;
        uint32 position;
    };
    // 2^31 / 9 = 238609294.2 and 48 * 2^31 / 49 = 2103657451.1.
    const Case cases[] = {
        {0, 1, 0},
        {2147483647, 1, 0},
        {0, 9, 0},
        {238609294, 9, 0},
        {238609295, 9, 1},
        {2147483647, 9, 8},
        {0, 49, 0},
        {2103657451, 49, 47},
        {2103657452, 49, 48},
        {2147483647, 49, 48},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PositionFromRandom(c.value, c.count), c.position) << c.value << " of " << c.count;
}

// Every cell draws its right and bottom number, and only the first column draws a left and the
// first row a top. For size 3 that is 18 + 6 = 24 values, and 36 swaps of two values add 72, which
// makes 96.
TEST(GeneratePuzzle, ConsumesExactlyTheNumberingAndSwapValues)
{
    struct Case
    {
        uint8 size;
        int values; // 2N^2 + 2N for the numbering, 8N^2 for the 4N^2 swaps
    };
    const Case cases[] = {{1, 12}, {2, 44}, {3, 96}, {4, 168}, {5, 260}, {6, 372}, {7, 504}};
    for (const Case& c : cases) {
        for (unsigned seed : kSeeds) {
            srand(seed);
            Grid grid(c.size);
            grid.GeneratePuzzle();
            // The first value after generation marks how far the sequence has advanced, including
            // anything the constructor might have drawn.
            int next = rand();

            // Start the same sequence again and throw away the expected number of values. One draw
            // too many or too few in the generator would make the next values differ.
            srand(seed);
            for (int i = 0; i < c.values; i++)
                rand();
            EXPECT_EQ(next, rand()) << "size " << int(c.size) << " seed " << seed;
        }
    }
}

TEST(GeneratePuzzle, GivesDigitsAPermutationOfIdsAndMatchingEdgesInIdOrder)
{
    for (uint8 size = 1; size <= 7; size++) {
        for (unsigned seed : kSeeds) {
            srand(seed);
            Grid grid(size);
            grid.GeneratePuzzle();
            SCOPED_TRACE(testing::Message() << "size " << int(size) << " seed " << seed);

            // The edges are unsigned, so the upper bound is the whole range check; it also catches
            // a cell left empty with 255.
            for (const Tile* tile : grid.fTiles) {
                EXPECT_LE(tile->left, 9);
                EXPECT_LE(tile->top, 9);
                EXPECT_LE(tile->right, 9);
                EXPECT_LE(tile->bottom, 9);
            }
            std::vector<const Tile*> cells = InIdOrder(grid);
            // This has to stop the test, because the loops below dereference every entry.
            ASSERT_EQ(std::count(cells.begin(), cells.end(), nullptr), 0)
                << "ids not a permutation";

            for (uint32 row = 0; row < size; row++) {
                for (uint32 column = 0; column < size; column++) {
                    const Tile* tile = cells[row * size + column];
                    // Without this guard the last column would be compared with the first cell of
                    // the next row, at size 3 cell 2 with cell 3, which do not touch.
                    if (column + 1 < size) {
                        EXPECT_EQ(tile->right, cells[row * size + column + 1]->left);
                    }
                    // The last row has nothing below it, and its index plus size would run past
                    // the end of the list.
                    if (row + 1 < size) {
                        EXPECT_EQ(tile->bottom, cells[(row + 1) * size + column]->top);
                    }
                }
            }
        }
    }
}

// The two grids own different Tile objects, so the lists are compared by id and numbers and not by
// pointer.
TEST(GeneratePuzzle, SameSeedGivesTheSameList)
{
    for (unsigned seed : kSeeds) {
        srand(seed);
        Grid first(5);
        first.GeneratePuzzle();
        srand(seed);
        Grid second(5);
        second.GeneratePuzzle();
        for (size_t i = 0; i < first.fTiles.size(); i++) {
            const Tile* a = first.fTiles[i];
            const Tile* b = second.fTiles[i];
            EXPECT_EQ(a->id, b->id);
            EXPECT_EQ(a->left, b->left);
            EXPECT_EQ(a->top, b->top);
            EXPECT_EQ(a->right, b->right);
            EXPECT_EQ(a->bottom, b->bottom);
        }
    }
}

// Puzzles are reproducible from the seed only if every value lands where it always has:
// numbers drawn left, top, right, bottom in row-major order, then each swap takes two values.
// Replay that order by hand and compare the whole list.
TEST(GeneratePuzzle, UsesTheValuesInTheirFixedOrder)
{
    for (uint8 size : {uint8(1), uint8(3), uint8(7)}) {
        for (unsigned seed : kSeeds) {
            const uint32 n = size, count = n * n;
            srand(seed);
            std::vector<Tile> cells(count);
            for (uint32 p = 0; p < count; p++) {
                Tile& cell = cells[p];
                // A number shared with an earlier cell is copied and takes no value from the
                // sequence. At size 3, cell 0 draws four values, cell 1 three (its left is known)
                // and cell 4 only two.
                cell.left = p % n ? cells[p - 1].right : DigitFromRandom(rand());
                cell.top = p >= n ? cells[p - n].bottom : DigitFromRandom(rand());
                cell.right = DigitFromRandom(rand());
                cell.bottom = DigitFromRandom(rand());
            }
            // order[p] is the id of the content that ends up at list position p; it starts as the
            // identity, before the shuffle.
            std::vector<uint32> order(count);
            for (uint32 p = 0; p < count; p++)
                order[p] = p;
            // A swap whose two positions are equal changes nothing but still uses up two values,
            // so the number of draws does not depend on the seed.
            for (uint32 i = 0; i < 4 * count; i++) {
                uint32 a = PositionFromRandom(rand(), count);
                uint32 b = PositionFromRandom(rand(), count);
                std::swap(order[a], order[b]);
            }

            srand(seed);
            Grid grid(size);
            grid.GeneratePuzzle();
            for (uint32 p = 0; p < count; p++) {
                const Tile* tile = grid.fTiles[p];
                // Position p must show the content generated for cell order[p], so the id and the
                // four numbers move together.
                const Tile& expected = cells[order[p]];
                SCOPED_TRACE(testing::Message() << "size " << n << " seed " << seed << " at " << p);
                EXPECT_EQ(tile->id, order[p]);
                EXPECT_EQ(tile->left, expected.left);
                EXPECT_EQ(tile->top, expected.top);
                EXPECT_EQ(tile->right, expected.right);
                EXPECT_EQ(tile->bottom, expected.bottom);
            }
        }
    }
}

TEST(GeneratePuzzle, ShuffleLeavesTheLinksOfEveryTileAlone)
{
    srand(7);
    Grid grid(4);
    // This copies the pointers, not the tiles, so it keeps the construction order while the grid's
    // own list is shuffled.
    const std::vector<Tile*> built = grid.fTiles;
    std::vector<std::array<Tile*, 4>> links;
    for (const Tile* tile : built)
        links.push_back(
            {tile->leftNeighbor, tile->topNeighbor, tile->rightNeighbor, tile->bottomNeighbor});

    grid.GeneratePuzzle();

    // Comparing pointers shows that the shuffle reorders the same tile objects and neither
    // replaces nor loses one.
    EXPECT_TRUE(std::is_permutation(built.begin(), built.end(), grid.fTiles.begin()));
    EXPECT_NE(built, grid.fTiles) << "64 swaps left the list in order";
    // Walks the tiles in construction order, so links[i] was taken from this very object before
    // the shuffle.
    for (size_t i = 0; i < built.size(); i++) {
        const Tile* tile = built[i];
        EXPECT_EQ(links[i], (std::array<Tile*, 4>{tile->leftNeighbor, tile->topNeighbor,
                                                  tile->rightNeighbor, tile->bottomNeighbor}));
        // So a tile's links still name the cells around the one it was generated for.
        EXPECT_EQ(tile->id, i);
    }
}

} // namespace
