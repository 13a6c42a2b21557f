// The board's geometry in the game window: the cells' spacing, the margin and the gap between
// the two grids, each cell's frame, the window's size, the tile sizes with their label fonts,
// and the colours of a tile face. Every caller asks here instead of restating a figure.
#pragma once

#include <GraphicsDefs.h>
#include <Move.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <array>

class BoardGeometry
{
public:
    static constexpr float kMargin = 10; // around the grids, and between the menu bar and them
    static constexpr float kSpacing = 5; // between neighbouring cells
    static constexpr float kGap = 50;    // between the board and the puzzle grid

    struct TileSize
    {
        uint8 side;
        float fontSize; // of the digit labels
    };
    // The sizes the Tile Size menu offers, in its order.
    static constexpr std::array<TileSize, 4> kTileSizes = {
        {{50, 14}, {60, 16}, {75, 20}, {100, 24}}};
    static constexpr uint8 kDefaultTileSize = 60;
    static constexpr uint8 kSmallestTileSize = kTileSizes.front().side;
    static constexpr uint8 kLargestTileSize = kTileSizes.back().side;

    // The menu's entry for a tile size; a size the menu does not offer marks "Large".
    static int32 TileSizeIndex(uint8 side);
    // The label font of a tile size; a size the menu does not offer is laid out as the
    // default one (*layoutSide tells which side the layout then uses).
    static float FontSize(uint8 side, uint8* layoutSide = nullptr);

    // The colour of a digit's triangle: the electronic colour code. 6 and 7 carry alpha 0 as
    // they always have, which copy mode ignores.
    static rgb_color FaceColor(uint8 digit);
    // A digit's label: white on the dark triangles, black on the light ones.
    static rgb_color NumberColor(uint8 digit);

    // barBottom: the menu bar's last row in window coordinates; the grids start below it.
    BoardGeometry(uint8 gridSize, uint8 tileSize, float barBottom);

    float Pitch() const { return float(fTileSize) + kSpacing; }
    // The frame of a cell's view in window coordinates (tile size + 1 pixels a side, as a
    // view's frame spans).
    BRect CellFrame(Cell::Side side, uint8 row, uint8 column) const;
    // The space between the two grids, over their height.
    BRect GapFrame() const;
    // The window's size, as ResizeTo takes it (one pixel less than it shows).
    float Width() const;
    float Height() const;

private:
    uint8 fGridSize;
    uint8 fTileSize;
    float fBarBottom;
};
