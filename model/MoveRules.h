// The placement rules of one move between the two grids, apart from any window.
#pragma once

#include "Grid.h"
#include "Move.h"

// Whether tile's content may move into target's cell: the tile holds content, the target
// holds none, and a cell of the board (the left grid, whose Grid is board) also takes only
// content that matches its occupied neighbours (Grid::TryTile). The puzzle grid takes any.
bool MoveFollowsRules(Grid& board, Tile* tile, Tile* target, Cell::Side targetSide);
