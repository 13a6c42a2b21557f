// Finds an arrangement of a puzzle's tiles in which every pair of touching edges matches:
// what a player works out by looking at the tiles.
#pragma once

#include "TileFace.h"

#include <optional>
#include <vector>

class PuzzleSolver
{
public:
    // For each board cell, row by row, the index into tiles of the tile that goes there;
    // nothing when no arrangement exists.
    static std::optional<std::vector<int>> Solve(const std::vector<TileFace>& tiles, int gridSize);
};
