// One cell's content on a board: four edge numbers, the id of its home cell, and links to the
// adjacent cells.
#pragma once

#include <SupportDefs.h>

class Tile
{
public:
    Tile();
    Tile(const uint8& left, const uint8& top, const uint8& right, const uint8& bottom);
    // A copy carries the content only; links belong to a cell, and the copy has none.
    Tile(const Tile& other);
    // Moves content into this cell: numbers and id change, the links stay put.
    Tile& operator=(const Tile& other);

    void SetValues(const uint8& left, const uint8& top, const uint8& right, const uint8& bottom);
    void MakeEmpty();
    bool IsEmpty() const;

    uint8 left;
    uint8 top;
    uint8 right;
    uint8 bottom;
    uint16 id;

    Tile* leftNeighbor;
    Tile* topNeighbor;
    Tile* rightNeighbor;
    Tile* bottomNeighbor;
};
