// Grid construction and links, puzzle generation, placement rules and the win test.
#include "Grid.h"

#include "RandomDraw.h"

#include <OS.h>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

uint8 DrawDigit()
{
    return DigitFromRandom(int32(rand()));
}

// A neighbour constrains a placement only when it holds content and is not the moving tile's
// own cell, which the content is about to leave.
bool Constrains(const Tile* neighbor, const Tile* moving)
{
    return neighbor != nullptr && neighbor != moving && !neighbor->IsEmpty();
}

} // namespace

Grid::Grid(uint8 size) : fTiles(), fSize(0)
{
    if (size == 0)
        debugger("Programmer Error: Grid has 0 tiles");
    if (size > kMaxSize)
        debugger("Programmer Error: Grid has more than 7 tiles per side");

    fSize = size;
    fTiles.reserve(fSize * fSize);
    for (uint32 row = 0; row < fSize; row++) {
        for (uint32 column = 0; column < fSize; column++) {
            Tile* tile = new Tile();
            fTiles.push_back(tile);
            uint32 position = row * fSize + column;
            tile->leftNeighbor = column != 0 ? fTiles[position - 1] : nullptr;
            tile->topNeighbor = row != 0 ? fTiles[position - fSize] : nullptr;
        }
    }
    // The right and bottom links mirror the left and top ones, which now all exist.
    for (Tile* tile : fTiles) {
        if (tile->leftNeighbor != nullptr)
            tile->leftNeighbor->rightNeighbor = tile;
        if (tile->topNeighbor != nullptr)
            tile->topNeighbor->bottomNeighbor = tile;
    }
}

Grid::~Grid()
{
    for (Tile* tile : fTiles)
        delete tile;
    fTiles.clear();
}

void Grid::GeneratePuzzle()
{
    // Numbering follows the links, which match list positions only before the shuffle; the
    // left and upper neighbours are numbered earlier in the pass, so inner edges are shared.
    uint16 id = 0;
    for (Tile* tile : fTiles) {
        // One draw per statement: the order left, top, right, bottom fixes which value goes where.
        tile->left = tile->leftNeighbor != nullptr ? tile->leftNeighbor->right : DrawDigit();
        tile->top = tile->topNeighbor != nullptr ? tile->topNeighbor->bottom : DrawDigit();
        tile->right = DrawDigit();
        tile->bottom = DrawDigit();
        tile->id = id++;
    }

    const uint32 count = fSize * fSize;
    const uint32 swaps = 4 * count;
    for (uint32 i = 0; i < swaps; i++) {
        // Two separate statements so the first value drawn is always the first position.
        uint32 a = PositionFromRandom(int32(rand()), count);
        uint32 b = PositionFromRandom(int32(rand()), count);
        std::swap(fTiles[a], fTiles[b]);
    }
}

Tile* Grid::TileAt(const uint16& index)
{
    if (index > fSize * fSize - 1)
        debugger("Programmer Error: Tile index too big");
    return fTiles[index];
}

bool Grid::TryTile(Tile* tile, Tile* target)
{
    if (tile == nullptr || target == nullptr || tile->IsEmpty())
        return false;

    if (Constrains(target->leftNeighbor, tile) && target->leftNeighbor->right != tile->left)
        return false;
    if (Constrains(target->topNeighbor, tile) && target->topNeighbor->bottom != tile->top)
        return false;
    if (Constrains(target->rightNeighbor, tile) && target->rightNeighbor->left != tile->right)
        return false;
    if (Constrains(target->bottomNeighbor, tile) && target->bottomNeighbor->top != tile->bottom)
        return false;
    return true;
}

bool Grid::IsSolved()
{
    // The goal is a full board whose touching edges all agree, not the generated order itself:
    // tiles with equal content, or another arrangement that fits everywhere, win as well.
    for (const Tile* tile : fTiles) {
        if (tile->IsEmpty())
            return false;
    }
    for (uint32 row = 0; row < fSize; row++) {
        for (uint32 column = 0; column < fSize; column++) {
            const Tile* tile = fTiles[row * fSize + column];
            if (column + 1 < fSize && tile->right != fTiles[row * fSize + column + 1]->left)
                return false;
            if (row + 1 < fSize && tile->bottom != fTiles[(row + 1) * fSize + column]->top)
                return false;
        }
    }
    return true;
}

bool Grid::HasTile(Tile* tile)
{
    return std::find(fTiles.begin(), fTiles.end(), tile) != fTiles.end();
}
