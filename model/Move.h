// A move of one tile's content from one cell to another, the cells named by grid and index.
#pragma once

#include <SupportDefs.h>

struct Cell
{
    enum Side : uint8
    {
        kBoard, // the left grid, where tiles must match
        kPuzzle // the right grid, where the tiles are dealt
    };

    Side side = kBoard;
    uint16 index = 0;

    bool operator==(const Cell& other) const = default;
};

struct Move
{
    Cell from;
    Cell to;

    bool operator==(const Move& other) const = default;
    Move Reversed() const { return Move{to, from}; }
};
