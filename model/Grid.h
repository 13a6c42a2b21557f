// An N by N grid of tiles in row-major order, each linked to the tiles of its adjacent cells.
#pragma once

#include "Tile.h"

#include <SupportDefs.h>

#include <vector>

class Grid
{
public:
    // The generator's shuffle is defined up to this size; larger grids are refused.
    static constexpr uint8 kMaxSize = 7;

    explicit Grid(uint8 size);
    ~Grid();

    // The grid owns its tiles, so a copy would delete them twice.
    Grid(const Grid&) = delete;
    Grid& operator=(const Grid&) = delete;

    // Numbers a freshly built grid so that all inner edges match, then shuffles the list.
    void GeneratePuzzle();
    Tile* TileAt(const uint16& index);
    // Whether tile's content may go into the cell of target, judged by target's occupied
    // neighbours.
    bool TryTile(Tile* tile, Tile* target);
    // Every cell holds content and every pair of touching edges agrees.
    bool IsSolved();
    bool HasTile(Tile* tile);

    std::vector<Tile*> fTiles;
    uint32 fSize;
};
