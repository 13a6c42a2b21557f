// Cell positions from the board's layout figures, and reading whole grids off a screenshot.
#include "BoardLayout.h"

#include "MenuReader.h"

#include <sstream>

// Keeps a copy of the window's place and size, and every screen position is worked out from that
// copy. A window that moves afterwards needs a new layout.
BoardLayout::BoardLayout(const WindowInfo& window, int barBottom, int gridSize, int tileSize)
    : fWindow(window), fBarBottom(barBottom), fGridSize(gridSize), fTileSize(tileSize)
{
}

std::optional<BoardLayout> BoardLayout::FindFreshGame(const Image& shot, const WindowInfo& window,
                                                      int* barBottom, int gridSize, int tileSize,
                                                      std::string* why)
{
    const Rgb backgroundBlue = {51, 102, 152};
    int bar = MenuReader::BarBottom(shot, window);
    // The bar's end is remembered only when the pixel just below it, near the right edge, is the
    // plain background blue. Otherwise grey from a picture could have been measured as part of the
    // bar.
    if (*barBottom < 0 && bar > 0 &&
        shot.At(window.x + window.width - 3, window.y + bar + 1) == backgroundBlue)
        *barBottom = bar;
    // A remembered value overrides what this shot measured. Without one, this shot's own
    // measurement serves for this call only.
    if (*barBottom >= 0)
        bar = *barBottom;
    if (bar <= 0) {
        *why = "no light grey menu bar at the top of the window";
        return std::nullopt;
    }
    BoardLayout layout(window, bar, gridSize, tileSize);
    std::ostringstream text;
    // The size is checked before any cell is read, because the cell positions hold only for a
    // window of exactly these figures.
    if (window.width != layout.ExpectedWidth() || window.height != layout.ExpectedHeight()) {
        text << "the window is " << window.width << "x" << window.height << ", a " << gridSize
             << "x" << gridSize << " board of " << tileSize
             << "-pixel tiles under a menu bar ending at row " << bar << " needs "
             << layout.ExpectedWidth() << "x" << layout.ExpectedHeight();
        *why = text.str();
        return std::nullopt;
    }
    for (int row = 0; row < gridSize; row++) {
        for (int column = 0; column < gridSize; column++) {
            TileFace left = layout.Read(shot, kBoard, row, column);
            TileFace right = layout.Read(shot, kPuzzle, row, column);
            if (!left.IsEmpty() || !right.IsTile()) {
                text << "cell row " << row << " column " << column << ": left " << left.Describe()
                     << ", right " << right.Describe();
                *why = text.str();
                return std::nullopt;
            }
        }
    }
    return layout;
}

// The 70 is a margin of 10 on each side plus the gap of 50. For a 3x3 board of 60-pixel tiles the
// pitch is 65, so the width is 2 * 3 * 65 + 70 + 1 = 461.
int BoardLayout::ExpectedWidth() const
{
    // Bounds of 2·n·pitch + 70 span one pixel more than that.
    return 2 * fGridSize * (fTileSize + 5) + 70 + 1;
}

int BoardLayout::ExpectedHeight() const
{
    return fBarBottom + fGridSize * (fTileSize + 5) + 20 + 1;
}

// The row plays no part, since columns stand straight. With 3x3 tiles of 60 pixels the right grid
// is shifted by 3 * 65 + 50 = 245, so its first cell starts 255 pixels into the window.
int BoardLayout::CellLeft(Side side, int, int column) const
{
    int pitch = fTileSize + 5;
    int x = 10 + column * pitch;
    if (side == kPuzzle)
        x += fGridSize * pitch + 50;
    return fWindow.x + x;
}

// Both grids share their rows, so no side is needed. With the bar ending at row 20 and 60-pixel
// tiles, row 2 starts at 20 + 10 + 2 * 65 = 160 in the window.
int BoardLayout::CellTop(int row) const
{
    return fWindow.y + fBarBottom + 10 + row * (fTileSize + 5);
}

int BoardLayout::CellCentreX(Side side, int row, int column) const
{
    return CellLeft(side, row, column) + fTileSize / 2;
}

int BoardLayout::CellCentreY(int row) const
{
    return CellTop(row) + fTileSize / 2;
}

TileFace BoardLayout::Read(const Image& shot, Side side, int row, int column) const
{
    return TileFace::Read(shot, CellLeft(side, row, column), CellTop(row), fTileSize);
}

// The face of a cell lies at index row * grid size + column, which lets callers turn an index back
// into a cell by division and remainder.
std::vector<TileFace> BoardLayout::ReadSide(const Image& shot, Side side) const
{
    std::vector<TileFace> faces;
    for (int row = 0; row < fGridSize; row++) {
        for (int column = 0; column < fGridSize; column++)
            faces.push_back(Read(shot, side, row, column));
    }
    return faces;
}

// Collects window coordinates and adds the window's position to each. The 5-pixel strips between
// neighbouring cells are not listed.
std::vector<std::pair<int, int>> BoardLayout::BackgroundPixels() const
{
    std::vector<std::pair<int, int>> pixels;
    int pitch = fTileSize + 5;
    int gridTop = fBarBottom + 10;
    int gridBottom = gridTop + fGridSize * pitch - 5; // the last row of cells
    int width = ExpectedWidth();
    int height = ExpectedHeight();
    // The band between the menu bar and the first row, and the one under the last row.
    for (int y = fBarBottom + 1; y < gridTop; y++) {
        for (int x = 0; x < width; x++)
            pixels.push_back({fWindow.x + x, fWindow.y + y});
    }
    for (int y = gridBottom + 1; y < height; y++) {
        for (int x = 0; x < width; x++)
            pixels.push_back({fWindow.x + x, fWindow.y + y});
    }
    // The left margin and the gap between the grids, over the height of the grids.
    int gapLeft = 10 + fGridSize * pitch - 5 + 1;
    // With 3x3 tiles of 60 pixels, columns 201 to 249 are taken. The left grid's last pixel is
    // column 199 and the right grid's first is 255, so a little room stays free beside the cells.
    int gapRight = gapLeft + 50 - 1;
    for (int y = gridTop; y <= gridBottom; y++) {
        for (int x = 0; x < 10; x++)
            pixels.push_back({fWindow.x + x, fWindow.y + y});
        for (int x = gapLeft; x < gapRight; x++)
            pixels.push_back({fWindow.x + x, fWindow.y + y});
    }
    return pixels;
}
