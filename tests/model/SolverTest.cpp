// The solver and the hint: completions of generated puzzles, blocking tiles, identical tiles
// and boards that cannot be completed.
#include <Grid.h>
#include <Hint.h>
#include <Solver.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

Grid& GridOf(Grid& board, Grid& puzzle, const Cell& cell)
{
    return cell.side == Cell::kBoard ? board : puzzle;
}

// The window's move, with the placement rules a player meets.
bool Carry(Grid& board, Grid& puzzle, const Move& move)
{
    Tile* source = GridOf(board, puzzle, move.from).TileAt(move.from.index);
    Tile* target = GridOf(board, puzzle, move.to).TileAt(move.to.index);
    if (source->IsEmpty() || !target->IsEmpty())
        return false;
    if (move.to.side == Cell::kBoard && !board.TryTile(source, target))
        return false;
    *target = *source;
    source->MakeEmpty();
    return true;
}

uint16 PuzzleIndexOfHome(Grid& puzzle, uint16 home)
{
    for (uint16 i = 0; i < puzzle.fTiles.size(); i++) {
        if (!puzzle.TileAt(i)->IsEmpty() && puzzle.TileAt(i)->id == home)
            return i;
    }
    ADD_FAILURE() << "no loose tile from home " << home;
    return 0;
}

void SetAll(Grid& grid, const Tile* faces)
{
    for (uint16 i = 0; i < grid.fTiles.size(); i++)
        *grid.TileAt(i) = faces[i];
}

// Puzzle seed of the given size, with the tiles whose homes stands() picks (asked in order of
// home, after the puzzle is made) placed there first: the solver completes it, and its moves
// carried out under the placement rules win.
template <typename Stands> void ExpectCompletes(uint8 size, unsigned seed, Stands stands)
{
    srand(seed);
    Grid puzzle(size);
    puzzle.GeneratePuzzle();
    Grid board(size);
    for (uint16 home = 0; home < size * size; home++) {
        if (!stands(home))
            continue;
        ASSERT_TRUE(
            Carry(board, puzzle,
                  Move{{Cell::kPuzzle, PuzzleIndexOfHome(puzzle, home)}, {Cell::kBoard, home}}));
    }
    std::vector<Move> placements;
    ASSERT_TRUE(Solver(board, puzzle).Solve(&placements)) << int(size) << " seed " << seed;
    for (const Move& move : placements)
        ASSERT_TRUE(Carry(board, puzzle, move)) << int(size) << " seed " << seed;
    EXPECT_TRUE(board.IsSolved()) << int(size) << " seed " << seed;
}

// Every generated puzzle has a completion; carried out move by move under the placement
// rules it wins. Half of the generated arrangement placed first still leaves one.
TEST(SolverTest, CompletesEveryGeneratedPuzzleFromEmptyAndHalfFilledBoards)
{
    for (uint8 size = 3; size <= 7; size++) {
        for (unsigned seed = 1; seed <= 1000; seed++)
            ExpectCompletes(size, seed,
                            [seed](uint16 home) { return seed % 2 == 0 && home % 2 == 0; });
    }
}

TEST(SolverTest, HintOnAnEmptyBoardFillsTheFirstCellFromACompletion)
{
    srand(7);
    Grid puzzle(4);
    puzzle.GeneratePuzzle();
    Grid board(4);
    Move hint;
    ASSERT_TRUE(FindHint(board, puzzle, {}, &hint));
    EXPECT_EQ(hint.from.side, Cell::kPuzzle);
    EXPECT_EQ(hint.to, (Cell{Cell::kBoard, 0}));
    ASSERT_TRUE(Carry(board, puzzle, hint));
    // The rest still completes around it.
    EXPECT_TRUE(Solver(board, puzzle).Solve());
}

// Tiles standing anywhere, whole lines of them included, which the look-ahead must read as
// they are: a random half of the tiles home first.
TEST(SolverTest, CompletesBoardsWithARandomHalfStanding)
{
    for (uint8 size = 3; size <= 7; size++) {
        for (unsigned seed = 1; seed <= 300; seed++)
            ExpectCompletes(size, seed, [](uint16) { return rand() % 2 == 0; });
    }
}

// The search need not go in reading order; its placements and the hint still do. With the
// first row's first two tiles home, the first empty cell is the third of that row.
TEST(SolverTest, PlacementsAndHintFollowReadingOrder)
{
    srand(11);
    Grid puzzle(4);
    puzzle.GeneratePuzzle();
    Grid board(4);
    for (uint16 home = 0; home < 2; home++)
        ASSERT_TRUE(
            Carry(board, puzzle,
                  Move{{Cell::kPuzzle, PuzzleIndexOfHome(puzzle, home)}, {Cell::kBoard, home}}));
    std::vector<Move> placements;
    ASSERT_TRUE(Solver(board, puzzle).Solve(&placements));
    ASSERT_EQ(placements.size(), 14u);
    for (size_t i = 0; i < placements.size(); i++)
        EXPECT_EQ(placements[i].to, (Cell{Cell::kBoard, uint16(i + 2)}));
    Move hint;
    ASSERT_TRUE(FindHint(board, puzzle, {1, 0}, &hint));
    EXPECT_EQ(hint.to, (Cell{Cell::kBoard, 2}));
}

// A 3x3 puzzle and a tile that the placement rules let into a cell of the empty board but
// that no completion can hold there; found among the seeds, never assumed.
struct Blocker
{
    unsigned seed;
    uint16 puzzleIndex;
    uint16 cell;
};

Blocker FindBlocker()
{
    for (unsigned seed = 1; seed < 500; seed++) {
        for (uint16 cell = 0; cell < 9; cell++) {
            for (uint16 index = 0; index < 9; index++) {
                srand(seed);
                Grid puzzle(3);
                puzzle.GeneratePuzzle();
                Grid board(3);
                Carry(board, puzzle, Move{{Cell::kPuzzle, index}, {Cell::kBoard, cell}});
                if (!Solver(board, puzzle).Solve())
                    return Blocker{seed, index, cell};
            }
        }
    }
    ADD_FAILURE() << "no blocking tile in 500 seeds";
    return Blocker{1, 0, 0};
}

TEST(SolverTest, HintTakesBackTheTileThatBlocksEvenWhenNotTheNewest)
{
    const Blocker blocker = FindBlocker();
    srand(blocker.seed);
    Grid puzzle(3);
    puzzle.GeneratePuzzle();
    Grid board(3);
    ASSERT_TRUE(Carry(board, puzzle,
                      Move{{Cell::kPuzzle, blocker.puzzleIndex}, {Cell::kBoard, blocker.cell}}));

    // Alone, it is the tile to take back, to the first empty puzzle cell.
    Move hint;
    ASSERT_TRUE(FindHint(board, puzzle, {blocker.cell}, &hint));
    EXPECT_EQ(hint, (Move{{Cell::kBoard, blocker.cell}, {Cell::kPuzzle, blocker.puzzleIndex}}));

    // A later tile, placed where some completion holds it, is kept: the blocker goes.
    for (uint16 cell = 0; cell < 9; cell++) {
        if (cell == blocker.cell)
            continue;
        for (uint16 index = 0; index < 9; index++) {
            if (puzzle.TileAt(index)->IsEmpty() ||
                !board.TryTile(puzzle.TileAt(index), board.TileAt(cell)))
                continue;
            Grid probeBoard(3);
            Grid probePuzzle(3);
            for (uint16 i = 0; i < 9; i++) {
                *probeBoard.TileAt(i) = *board.TileAt(i);
                *probePuzzle.TileAt(i) = *puzzle.TileAt(i);
            }
            // The later tile with the blocker taken back must leave a completion.
            Carry(probeBoard, probePuzzle,
                  Move{{Cell::kBoard, blocker.cell}, {Cell::kPuzzle, blocker.puzzleIndex}});
            Carry(probeBoard, probePuzzle, Move{{Cell::kPuzzle, index}, {Cell::kBoard, cell}});
            if (!Solver(probeBoard, probePuzzle).Solve())
                continue;
            ASSERT_TRUE(Carry(board, puzzle, Move{{Cell::kPuzzle, index}, {Cell::kBoard, cell}}));
            ASSERT_TRUE(FindHint(board, puzzle, {cell, blocker.cell}, &hint));
            EXPECT_EQ(hint.from, (Cell{Cell::kBoard, blocker.cell}));
            EXPECT_EQ(hint.to, (Cell{Cell::kPuzzle, blocker.puzzleIndex}));
            return;
        }
    }
    FAIL() << "no tile to place beside the blocker";
}

TEST(SolverTest, IdenticalTilesAreInterchangeable)
{
    // 48 equal tiles and one that fits beside none of them: only trying each kind once per
    // cell keeps this search from going through the orders of the equal tiles.
    Grid puzzle(7);
    Grid board(7);
    for (uint16 i = 0; i < 49; i++)
        puzzle.TileAt(i)->SetValues(0, 0, 0, 0);
    puzzle.TileAt(30)->SetValues(1, 1, 1, 1);
    EXPECT_FALSE(Solver(board, puzzle).Solve());

    puzzle.TileAt(30)->SetValues(0, 0, 0, 0);
    std::vector<Move> placements;
    ASSERT_TRUE(Solver(board, puzzle).Solve(&placements));
    ASSERT_EQ(placements.size(), 49u);
    // Each tile is used once.
    std::vector<bool> used(49, false);
    for (const Move& move : placements) {
        EXPECT_FALSE(used[move.from.index]);
        used[move.from.index] = true;
    }
}

// One cell is on all four borders at once: any tile completes it.
TEST(SolverTest, OneCellBoard)
{
    Grid puzzle(1);
    Grid board(1);
    puzzle.TileAt(0)->SetValues(3, 4, 5, 6);
    std::vector<Move> placements;
    ASSERT_TRUE(Solver(board, puzzle).Solve(&placements));
    EXPECT_EQ(placements, (std::vector<Move>{{{Cell::kPuzzle, 0}, {Cell::kBoard, 0}}}));
}

TEST(SolverTest, BoardsWithoutAnyCompletion)
{
    const Tile apart[4] = {Tile(1, 1, 1, 1), Tile(2, 2, 2, 2), Tile(3, 3, 3, 3), Tile(4, 4, 4, 4)};
    Grid puzzle(2);
    Grid board(2);
    SetAll(puzzle, apart);
    EXPECT_FALSE(Solver(board, puzzle).Solve());
    // Nothing placed and nothing to place well: no hint at all.
    Move hint;
    EXPECT_FALSE(FindHint(board, puzzle, {}, &hint));

    // No single removal helps: the newest tile goes back.
    ASSERT_TRUE(Carry(board, puzzle, Move{{Cell::kPuzzle, 0}, {Cell::kBoard, 0}}));
    ASSERT_TRUE(Carry(board, puzzle, Move{{Cell::kPuzzle, 1}, {Cell::kBoard, 3}}));
    ASSERT_TRUE(FindHint(board, puzzle, {3, 0}, &hint));
    EXPECT_EQ(hint, (Move{{Cell::kBoard, 3}, {Cell::kPuzzle, 0}}));

    // A full board gives no hint.
    const Tile same[4] = {Tile(5, 5, 5, 5), Tile(5, 5, 5, 5), Tile(5, 5, 5, 5), Tile(5, 5, 5, 5)};
    Grid full(2);
    Grid none(2);
    SetAll(full, same);
    for (uint16 i = 0; i < 4; i++)
        none.TileAt(i)->MakeEmpty();
    EXPECT_FALSE(FindHint(full, none, {0, 1, 2, 3}, &hint));
}

} // namespace
