// BoardFit: which boards fit the screen. A board fits when its window (BoardGeometry's size)
// is no wider and no taller than the part of the screen left to windows.
#pragma once

#include <Rect.h>
#include <SupportDefs.h>

#include <utility>

class BoardFit
{
public:
    static constexpr uint8 kSmallestGridSize = 3;

    // barBottom: the menu bar's last row in window coordinates, as BoardGeometry takes it.
    BoardFit(BRect workArea, float barBottom) : fWorkArea(workArea), fBarBottom(barBottom) {}

    bool Fits(uint8 gridSize, uint8 tileSize) const;
    // Whether the grid size fits at the smallest tile size the menu offers.
    bool FitsAtAll(uint8 gridSize) const;
    // The largest tile size the menu offers that fits at the grid size; 0 when none does.
    uint8 LargestTileSize(uint8 gridSize) const;
    // A combination that does not fit, stepped down until one does: the tile size first (the
    // largest offered size below it that fits), then the grid size (with the largest tile size
    // up to the one asked for that fits there); the smallest board at the smallest tile size
    // when nothing fits at all. One that fits comes back as it was.
    std::pair<uint8, uint8> StepDown(uint8 gridSize, uint8 tileSize) const;

private:
    BRect fWorkArea;
    float fBarBottom;
};
