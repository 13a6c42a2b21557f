// Dragging tiles with the mouse: into an empty board cell, a refused drop where an edge does
// not match, and a drop on a cell that is taken.
#include "GameTest.h"

namespace {

using Drag = GameTest;
using Side = BoardLayout::Side;

TEST_F(Drag, MovesATileIntoAnEmptyCellAndRefusesAMismatchingOrTakenCell)
{
    ASSERT_TRUE(StartGame());
    std::optional<BoardLayout> layout = WaitForFreshGame(3, 60);
    ASSERT_TRUE(layout);
    std::optional<Image> shot = Shot();
    ASSERT_TRUE(shot);
    std::vector<TileFace> puzzle = layout->ReadSide(*shot, Side::kPuzzle);
    const TileFace empty = TileFace::Empty();

    // The first tile goes into the middle of the empty board: nothing to match there.
    const TileFace placed = puzzle[0];
    ASSERT_TRUE(DragTile(*layout, Side::kPuzzle, 0, 0, Side::kBoard, 1, 1));
    ASSERT_TRUE(WaitForCells(*layout, {{Side::kBoard, 1, 1, placed}, {Side::kPuzzle, 0, 0, empty}}));

    // A tile that does not match the placed one on the edge it would touch, from the
    // triangle colours: each of the four neighbouring cells asks for another edge.
    struct Neighbour {
        int row, column;
        int ownEdge, placedEdge;
    };
    const Neighbour neighbours[] = {
        {1, 2, TileFace::kLeft, TileFace::kRight},
        {1, 0, TileFace::kRight, TileFace::kLeft},
        {0, 1, TileFace::kBottom, TileFace::kTop},
        {2, 1, TileFace::kTop, TileFace::kBottom},
    };
    int mismatch = -1;
    Neighbour target{};
    for (const Neighbour& n : neighbours) {
        for (int i = 1; i < 9 && mismatch < 0; i++) {
            if (puzzle[size_t(i)].edges[size_t(n.ownEdge)] != placed.edges[size_t(n.placedEdge)]) {
                mismatch = i;
                target = n;
            }
        }
    }
    ASSERT_GE(mismatch, 0) << "every tile matches the placed one on every side";
    int fromRow = mismatch / 3, fromColumn = mismatch % 3;
    ASSERT_TRUE(DragTile(*layout, Side::kPuzzle, fromRow, fromColumn, Side::kBoard, target.row,
                         target.column));
    // A second tile dropped onto the placed one's cell, which is taken.
    int other = mismatch == 8 ? 7 : 8;
    ASSERT_TRUE(DragTile(*layout, Side::kPuzzle, other / 3, other % 3, Side::kBoard, 1, 1));
    // Drops are handled in order: once a later, allowed move shows, the refused ones have
    // been decided. Any tile may go to an empty cell of the right grid.
    ASSERT_TRUE(DragTile(*layout, Side::kPuzzle, fromRow, fromColumn, Side::kPuzzle, 0, 0));
    EXPECT_TRUE(WaitForCells(*layout, {{Side::kPuzzle, 0, 0, puzzle[size_t(mismatch)]},
                                       {Side::kPuzzle, fromRow, fromColumn, empty},
                                       {Side::kBoard, target.row, target.column, empty},
                                       {Side::kBoard, 1, 1, placed},
                                       {Side::kPuzzle, other / 3, other % 3, puzzle[size_t(other)]}}));
    // Nothing else moved: one tile on the board, eight on the right.
    ASSERT_TRUE(shot = Shot());
    int boardTiles = 0, puzzleTiles = 0;
    for (const TileFace& face : layout->ReadSide(*shot, Side::kBoard))
        boardTiles += face.IsTile() ? 1 : 0;
    for (const TileFace& face : layout->ReadSide(*shot, Side::kPuzzle))
        puzzleTiles += face.IsTile() ? 1 : 0;
    EXPECT_EQ(boardTiles, 1);
    EXPECT_EQ(puzzleTiles, 8);
}

}  // namespace
