// BoardFit: the window size of a board against the work area.
#include "BoardFit.h"

#include "BoardGeometry.h"

bool BoardFit::Fits(uint8 gridSize, uint8 tileSize) const
{
    const BoardGeometry geometry(gridSize, tileSize, fBarBottom);
    return geometry.Width() <= fWorkArea.Width() && geometry.Height() <= fWorkArea.Height();
}

bool BoardFit::FitsAtAll(uint8 gridSize) const
{
    return Fits(gridSize, BoardGeometry::kTileSizes.front().side);
}

uint8 BoardFit::LargestTileSize(uint8 gridSize) const
{
    for (auto size = BoardGeometry::kTileSizes.rbegin(); size != BoardGeometry::kTileSizes.rend();
         ++size) {
        if (Fits(gridSize, size->side))
            return size->side;
    }
    return 0;
}

std::pair<uint8, uint8> BoardFit::StepDown(uint8 gridSize, uint8 tileSize) const
{
    // The tile size itself, then each offered size below it; the same on a smaller board.
    for (uint8 grid = gridSize; grid >= kSmallestGridSize; grid--) {
        if (Fits(grid, tileSize))
            return {grid, tileSize};
        for (auto size = BoardGeometry::kTileSizes.rbegin();
             size != BoardGeometry::kTileSizes.rend(); ++size) {
            if (size->side < tileSize && Fits(grid, size->side))
                return {grid, size->side};
        }
    }
    return {kSmallestGridSize, BoardGeometry::kTileSizes.front().side};
}
