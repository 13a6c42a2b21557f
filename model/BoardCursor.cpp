// The keyboard's cell cursor: steps across both grids, stopping at the outer edges.
#include "BoardCursor.h"

BoardCursor::BoardCursor(uint8 gridSize) : fSize(gridSize), fColumn(gridSize) {}

bool BoardCursor::Step(Direction direction)
{
    switch (direction) {
    case kLeft:
        if (fColumn == 0)
            return false;
        fColumn--;
        return true;
    case kRight:
        // Columns run on through both grids, so with size 7 the last one is 13, and a step from 6
        // to 7 crosses from board to puzzle.
        if (fColumn + 1 >= 2 * fSize)
            return false;
        fColumn++;
        return true;
    case kUp:
        if (fRow == 0)
            return false;
        fRow--;
        return true;
    case kDown:
        if (fRow + 1 >= fSize)
            return false;
        fRow++;
        return true;
    }
    return false;
}

Cell BoardCursor::At() const
{
    const bool board = fColumn < fSize;
    const uint8 column = board ? fColumn : uint8(fColumn - fSize);
    // The index counts row by row within one grid: with size 3, row 1 and column 4 give puzzle
    // column 1 and index 4.
    return Cell{board ? Cell::kBoard : Cell::kPuzzle, uint16(fRow * fSize + column)};
}
