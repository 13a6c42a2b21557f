// Depth-first search over the cells in reading order, each checked against its left and top
// neighbours, which is all a full match needs.
#include "PuzzleSolver.h"

namespace {

// Fills the board from the given cell onwards by recursion and returns true once the last cell is
// filled; Solve starts it at cell 0 with all tiles unused. A dead end returns false, and the
// caller one cell back tries its next tile.
bool Place(const std::vector<TileFace>& tiles, int gridSize, std::vector<int>& board,
           std::vector<bool>& used, int cell)
{
    if (cell == int(board.size()))
        return true;
    // With a grid size of 3, cell 5 is row 1, column 2; its left neighbour is cell 4 and its top
    // one cell 2.
    int row = cell / gridSize;
    int column = cell % gridSize;
    for (int tile = 0; tile < int(tiles.size()); tile++) {
        if (used[size_t(tile)])
            continue;
        const auto& edges = tiles[size_t(tile)].edges;
        if (column > 0 && tiles[size_t(board[size_t(cell - 1)])].edges[TileFace::kRight] !=
                              edges[TileFace::kLeft])
            continue;
        if (row > 0 && tiles[size_t(board[size_t(cell - gridSize)])].edges[TileFace::kBottom] !=
                           edges[TileFace::kTop])
            continue;
        board[size_t(cell)] = tile;
        used[size_t(tile)] = true;
        if (Place(tiles, gridSize, board, used, cell + 1))
            return true;
        // The board entry can stay: it is overwritten before a later cell reads it.
        used[size_t(tile)] = false;
    }
    return false;
}

} // namespace

std::optional<std::vector<int>> PuzzleSolver::Solve(const std::vector<TileFace>& tiles,
                                                    int gridSize)
{
    if (int(tiles.size()) != gridSize * gridSize)
        return std::nullopt;
    // The -1 is not used as an index, since the left and top neighbours are filled first.
    std::vector<int> board(tiles.size(), -1);
    std::vector<bool> used(tiles.size(), false);
    if (!Place(tiles, gridSize, board, used, 0))
        return std::nullopt;
    return board;
}
