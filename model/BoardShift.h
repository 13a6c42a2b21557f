// Moving every placed tile of the board one cell at once, keeping their neighbours.
#pragma once

#include "Grid.h"
#include "MoveHistory.h"

enum class ShiftDirection
{
    kUp,
    kDown,
    kLeft,
    kRight
};

// The moves that shift every occupied board cell one cell that way, in an order in which each
// target is empty when its tile arrives. Empty (nothing can move) when the board holds no tile
// or the row or column at that edge holds one.
MoveHistory::Step ShiftMoves(const Grid& board, ShiftDirection direction);
