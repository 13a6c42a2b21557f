// The rules of play: which placements the board accepts, the move, and when the board is won.
#include <Grid.h>
#include <MoveRules.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

Tile Content(uint8 left, uint8 top, uint8 right, uint8 bottom, uint16 id = 0)
{
    Tile tile(left, top, right, bottom);
    tile.id = id;
    return tile;
}

// The window's move: content goes to the target, the source keeps only its id.
void Move(Tile* source, Tile* target)
{
    *target = *source;
    source->MakeEmpty();
}

class Board : public testing::Test
{
protected:
    void Put(uint16 cell, const Tile& content) { *board.TileAt(cell) = content; }
    Tile* Cell(uint16 cell) { return board.TileAt(cell); }

    Grid board{3};
};

TEST_F(Board, RefusesNoTileNoTargetAndEmptyContent)
{
    Tile tile = Content(1, 2, 3, 4);
    Tile halfEmpty = Content(1, 2, 200, 4);
    Tile empty;
    EXPECT_FALSE(board.TryTile(nullptr, Cell(4)));
    EXPECT_FALSE(board.TryTile(&tile, nullptr));
    EXPECT_FALSE(board.TryTile(&empty, Cell(4)));
    EXPECT_FALSE(board.TryTile(&halfEmpty, Cell(4)));
}

TEST_F(Board, EmptyBoardAcceptsAnyContentAnywhere)
{
    Tile tile = Content(1, 2, 3, 4);
    for (uint16 cell = 0; cell < 9; cell++)
        EXPECT_TRUE(board.TryTile(&tile, Cell(cell))) << cell;
}

TEST_F(Board, CentreBesideAFourNeedsALeftFour)
{
    Put(3, Content(0, 0, 4, 0));
    struct Case
    {
        Tile tile;
        bool accepted;
    };
    const Case cases[] = {
        {Content(4, 0, 0, 0), true},
        {Content(4, 9, 9, 9), true},
        {Content(3, 4, 4, 4), false},
        {Content(0, 0, 0, 0), false},
    };
    for (const Case& c : cases) {
        Tile tile = c.tile;
        EXPECT_EQ(board.TryTile(&tile, Cell(4)), c.accepted) << int(tile.left);
    }
}

// Each neighbour must be compared through the pair of edges that actually touch.
TEST_F(Board, EachNeighbourChecksOnlyItsTouchingEdge)
{
    enum Side
    {
        kLeft,
        kTop,
        kRight,
        kBottom
    };
    struct Case
    {
        uint16 neighbourCell;
        Side neighbourEdge; // the neighbour's edge that faces the centre
        Side tileEdge;      // the moving tile's edge that faces the neighbour
    };
    const Case cases[] = {
        {3, kRight, kLeft}, {1, kBottom, kTop}, {5, kLeft, kRight}, {7, kTop, kBottom}};
    auto with = [](uint8 others, Side side, uint8 value) {
        uint8 edges[4] = {others, others, others, others};
        edges[side] = value;
        return Content(edges[0], edges[1], edges[2], edges[3]);
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "neighbour in cell " << c.neighbourCell);
        Put(c.neighbourCell, with(1, c.neighbourEdge, 6));
        Tile fits = with(2, c.tileEdge, 6);
        Tile misfits = with(6, c.tileEdge, 5);
        EXPECT_TRUE(board.TryTile(&fits, Cell(4)));
        EXPECT_FALSE(board.TryTile(&misfits, Cell(4)));
        Cell(c.neighbourCell)->MakeEmpty();
    }
}

TEST_F(Board, EmptyNeighboursImposeNothing)
{
    // Cells emptied by a move keep 255 everywhere; any high bit makes a cell empty as well.
    Put(3, Content(0, 0, 7, 200));
    Put(1, Content(9, 9, 9, 9));
    Cell(1)->MakeEmpty();
    Tile tile = Content(3, 3, 3, 3);
    EXPECT_TRUE(board.TryTile(&tile, Cell(4)));
}

TEST_F(Board, FourOccupiedNeighboursMustAllMatch)
{
    Put(3, Content(0, 0, 1, 0));
    Put(1, Content(0, 0, 0, 2));
    Put(5, Content(3, 0, 0, 0));
    Put(7, Content(0, 4, 0, 0));
    Tile fits = Content(1, 2, 3, 4);
    Tile wrongBottom = Content(1, 2, 3, 5);
    EXPECT_TRUE(board.TryTile(&fits, Cell(4)));
    EXPECT_FALSE(board.TryTile(&wrongBottom, Cell(4)));
}

// The cell a tile slides out of is a neighbour of the cell it slides into; it must not veto
// the move, although the tile's own facing edges disagree.
TEST_F(Board, SlideIntoTheNextCellIgnoresTheCellItLeaves)
{
    for (uint16 from : {uint16(3), uint16(1), uint16(5), uint16(7)}) {
        SCOPED_TRACE(testing::Message() << "from cell " << from);
        Put(from, Content(1, 2, 3, 4, 21));
        EXPECT_TRUE(board.TryTile(Cell(from), Cell(4)));

        Move(Cell(from), Cell(4));
        EXPECT_EQ(Cell(4)->left, 1);
        EXPECT_EQ(Cell(4)->top, 2);
        EXPECT_EQ(Cell(4)->right, 3);
        EXPECT_EQ(Cell(4)->bottom, 4);
        EXPECT_EQ(Cell(4)->id, 21);
        EXPECT_TRUE(Cell(from)->IsEmpty());
        EXPECT_EQ(Cell(from)->id, 21);
        Cell(4)->MakeEmpty();
    }
}

TEST_F(Board, SlideIsStillCheckedAgainstTheOtherNeighbours)
{
    Put(3, Content(1, 2, 3, 4));
    Put(1, Content(0, 0, 0, 2));
    EXPECT_TRUE(board.TryTile(Cell(3), Cell(4)));
    Put(5, Content(9, 0, 0, 0));
    EXPECT_FALSE(board.TryTile(Cell(3), Cell(4)));
}

TEST_F(Board, AMoveNeedsContentAnEmptyCellAndOnTheBoardMatchingNeighbours)
{
    Put(3, Content(0, 0, 4, 0));
    Tile four = Content(4, 1, 1, 1);
    Tile five = Content(5, 1, 1, 1);
    Tile empty;
    Tile emptyLoose;
    Tile takenLoose = Content(1, 1, 1, 1);
    struct Case
    {
        const char* what;
        Tile* tile;
        Tile* target;
        ::Cell::Side side;
        bool allowed;
    };
    const Case cases[] = {
        {"a match on the board", &four, Cell(4), ::Cell::kBoard, true},
        {"a mismatch on the board", &five, Cell(4), ::Cell::kBoard, false},
        {"a mismatch is no matter off the board", &five, &emptyLoose, ::Cell::kPuzzle, true},
        {"no content", &empty, Cell(0), ::Cell::kBoard, false},
        {"a taken board cell", &four, Cell(3), ::Cell::kBoard, false},
        {"a taken puzzle cell", &four, &takenLoose, ::Cell::kPuzzle, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MoveFollowsRules(board, c.tile, c.target, c.side), c.allowed) << c.what;
}

TEST(IsSolved, NewBoardIsNotSolved)
{
    for (uint8 size = 1; size <= 7; size++) {
        Grid board(size);
        EXPECT_FALSE(board.IsSolved()) << int(size);
    }
}

// Places the generated content in its home cells in the puzzle's shuffled order, as a player
// might, checking every step against the rules.
TEST(IsSolved, GeneratedContentInItsHomeCellsWinsOnlyWithTheLastTile)
{
    for (uint8 size = 1; size <= 7; size++) {
        for (unsigned seed : {3u, 1234u}) {
            SCOPED_TRACE(testing::Message() << "size " << int(size) << " seed " << seed);
            srand(seed);
            Grid puzzle(size);
            puzzle.GeneratePuzzle();
            Grid board(size);
            for (size_t i = 0; i < puzzle.fTiles.size(); i++) {
                Tile* source = puzzle.fTiles[i];
                Tile* target = board.TileAt(source->id);
                ASSERT_TRUE(board.TryTile(source, target));
                Move(source, target);
                EXPECT_EQ(board.IsSolved(), i + 1 == puzzle.fTiles.size());
            }
        }
    }
}

class SolvedBoard : public testing::Test
{
protected:
    void SetUp() override
    {
        srand(99);
        Grid puzzle(4);
        puzzle.GeneratePuzzle();
        for (Tile* tile : puzzle.fTiles)
            *board.TileAt(tile->id) = *tile;
        ASSERT_TRUE(board.IsSolved());
    }

    Grid board{4};
};

TEST_F(SolvedBoard, AnyEmptyCellMeansNotSolved)
{
    for (uint16 cell = 0; cell < 16; cell++) {
        Tile kept = *board.TileAt(cell);
        board.TileAt(cell)->MakeEmpty();
        EXPECT_FALSE(board.IsSolved()) << cell;
        *board.TileAt(cell) = kept;
    }
}

TEST_F(SolvedBoard, AnyDisagreeingEdgeMeansNotSolved)
{
    for (uint16 cell = 0; cell < 16; cell++) {
        Tile* tile = board.TileAt(cell);
        const uint8 right = tile->right, bottom = tile->bottom;
        if (tile->rightNeighbor != nullptr) {
            tile->right = uint8((right + 1) % 10);
            EXPECT_FALSE(board.IsSolved()) << "right edge of " << cell;
            tile->right = right;
        }
        if (tile->bottomNeighbor != nullptr) {
            tile->bottom = uint8((bottom + 1) % 10);
            EXPECT_FALSE(board.IsSolved()) << "bottom edge of " << cell;
            tile->bottom = bottom;
        }
    }
    // The outer border touches nothing, so it may show anything.
    board.TileAt(3)->right = uint8((board.TileAt(3)->right + 1) % 10);
    board.TileAt(12)->bottom = uint8((board.TileAt(12)->bottom + 1) % 10);
    EXPECT_TRUE(board.IsSolved());
}

// A 2 by 2 solution whose corner tiles 0 and 3 carry equal numbers: placed in each other's
// home cells they make a board that looks finished and obeys every rule.
TEST(IsSolved, TwoIdenticalTilesSwappedCountAsSolved)
{
    Tile solution[4] = {Content(3, 7, 3, 7, 0), Content(3, 5, 6, 7, 1), Content(8, 7, 3, 9, 2),
                        Content(3, 7, 3, 7, 3)};
    Grid board(2);
    const uint16 placed[4] = {3, 1, 2, 0};
    for (uint16 cell = 0; cell < 4; cell++) {
        ASSERT_TRUE(board.TryTile(&solution[placed[cell]], board.TileAt(cell)));
        *board.TileAt(cell) = solution[placed[cell]];
    }
    EXPECT_EQ(board.TileAt(0)->id, 3);
    EXPECT_TRUE(board.IsSolved());
}

// Four different tiles whose inner edges are all 1 in the generated order; turned about the
// centre they match everywhere too, with no tile in its home cell.
TEST(IsSolved, ADifferentArrangementThatMatchesEverywhereCountsAsSolved)
{
    const Tile solution[4] = {Content(0, 0, 1, 1, 0), Content(1, 0, 0, 1, 1),
                              Content(0, 1, 1, 0, 2), Content(1, 1, 0, 0, 3)};
    Grid board(2);
    for (uint16 cell = 0; cell < 4; cell++)
        *board.TileAt(cell) = solution[3 - cell];
    EXPECT_TRUE(board.IsSolved());

    // Putting two of them back home breaks the match between cells 0 and 1.
    *board.TileAt(0) = solution[0];
    *board.TileAt(3) = solution[3];
    EXPECT_FALSE(board.IsSolved());
}

} // namespace
