// The board's figures: the pitch of tile size + spacing, the margins and the gap.
#include "BoardGeometry.h"

int32 BoardGeometry::TileSizeIndex(uint8 side)
{
    for (size_t i = 0; i < kTileSizes.size(); i++) {
        if (kTileSizes[i].side == side)
            return int32(i);
    }
    return 2;
}

float BoardGeometry::FontSize(uint8 side, uint8* layoutSide)
{
    for (const TileSize& size : kTileSizes) {
        if (size.side == side) {
            if (layoutSide != nullptr)
                *layoutSide = side;
            return size.fontSize;
        }
    }
    return FontSize(kDefaultTileSize, layoutSide);
}

rgb_color BoardGeometry::FaceColor(uint8 digit)
{
    static const rgb_color colors[10] = {
        {0, 0, 0, 255},       // black
        {145, 97, 0, 255},    // brown
        {224, 0, 0, 255},     // red
        {255, 126, 0, 255},   // orange
        {255, 255, 0, 255},   // yellow
        {0, 208, 0, 255},     // green
        {63, 63, 255, 0},     // blue
        {124, 33, 176, 0},    // violet
        {192, 192, 192, 255}, // grey
        {255, 255, 255, 255}, // white
    };
    return colors[digit % 10];
}

rgb_color BoardGeometry::NumberColor(uint8 digit)
{
    switch (digit) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 6:
    case 7:
        return rgb_color{255, 255, 255, 255};
    default:
        return rgb_color{0, 0, 0, 255};
    }
}

BoardGeometry::BoardGeometry(uint8 gridSize, uint8 tileSize, float barBottom)
    : fGridSize(gridSize), fTileSize(tileSize), fBarBottom(barBottom)
{
}

BRect BoardGeometry::CellFrame(Cell::Side side, uint8 row, uint8 column) const
{
    float left = kMargin + column * Pitch();
    if (side == Cell::kPuzzle)
        left += fGridSize * Pitch() + kGap;
    const float top = fBarBottom + kMargin + row * Pitch();
    return BRect(left, top, left + fTileSize, top + fTileSize);
}

BRect BoardGeometry::GapFrame() const
{
    // From the pixel after the board's last column (whose frame ends one spacing short of its
    // pitch) to the one before the puzzle grid's first.
    const float end = kMargin + fGridSize * Pitch();
    const float top = fBarBottom + kMargin;
    return BRect(end - kSpacing + 1, top, end + kGap - 1, top + fGridSize * Pitch() - kSpacing);
}

float BoardGeometry::Width() const
{
    return 2 * fGridSize * Pitch() + 2 * kMargin + kGap;
}

float BoardGeometry::Height() const
{
    return fBarBottom + fGridSize * Pitch() + 2 * kMargin;
}
