// The hint: a placement from a completion, or else the tile that stands in the way.
#include "Hint.h"

#include "Solver.h"

#include <OS.h>

namespace {

bool FirstEmpty(Grid& grid, uint16* index)
{
    for (uint16 i = 0; i < grid.fTiles.size(); i++) {
        if (grid.TileAt(i)->IsEmpty()) {
            *index = i;
            return true;
        }
    }
    return false;
}

} // namespace

bool FindHint(Grid& board, Grid& puzzle, const std::vector<uint16>& placedNewestFirst, Move* move)
{
    uint16 emptyCell = 0;
    if (!FirstEmpty(board, &emptyCell))
        return false;

    std::vector<Move> placements;
    if (Solver(board, puzzle).Solve(&placements)) {
        // The first placement is the one for the first empty cell in reading order.
        *move = placements.front();
        return true;
    }

    if (placedNewestFirst.empty())
        return false;
    uint16 back = 0;
    if (!FirstEmpty(puzzle, &back))
        debugger("Programmer Error: Board and puzzle grids both hold empty cells only");
    uint16 chosen = placedNewestFirst.front();
    for (uint16 cell : placedNewestFirst) {
        Solver solver(board, puzzle);
        solver.Lift(cell);
        if (solver.Solve()) {
            chosen = cell;
            break;
        }
    }
    *move = Move{Cell{Cell::kBoard, chosen}, Cell{Cell::kPuzzle, back}};
    return true;
}
