// The keyboard's cell cursor over both grids: the board's columns, the gap, then the
// puzzle's columns, as one row of 2·N columns that the arrows walk without wrapping.
#pragma once

#include "Move.h"

#include <SupportDefs.h>

class BoardCursor
{
public:
    enum Direction
    {
        kLeft,
        kUp,
        kRight,
        kDown
    };

    // Starts on the puzzle grid's top-left cell, where the dealt tiles begin.
    explicit BoardCursor(uint8 gridSize);

    // One step; false, with the cursor where it was, at an outer edge.
    bool Step(Direction direction);
    Cell At() const;

private:
    uint8 fSize;
    uint8 fRow = 0;
    // 0 .. N-1 on the board, N .. 2N-1 on the puzzle grid.
    uint8 fColumn;
};
