// The hint: one step towards a solution of the board.
#pragma once

#include "Grid.h"
#include "Move.h"

#include <vector>

// When the loose tiles can complete the board: the move that puts the right tile into the
// first empty board cell in reading order. When they cannot: the move that takes back to the
// first empty puzzle cell the most recently placed tile whose removal leaves a completable
// board, or, when no single removal does, the most recently placed tile. placedNewestFirst
// lists the occupied board cells, the latest placement first. False when the board is full.
bool FindHint(Grid& board, Grid& puzzle, const std::vector<uint16>& placedNewestFirst, Move* move);
