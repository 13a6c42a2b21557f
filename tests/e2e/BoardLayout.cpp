// Cell positions from the board's layout figures, and reading whole grids off a screenshot.
#include "BoardLayout.h"

#include "MenuReader.h"

#include <sstream>

// Turns rows and columns into screen pixels by adding the window's origin to the frames
// BoardGeometry computes, and reads tiles at those places. FindFreshGame starts from a screenshot:
// it settles the menu bar's last row, checks the window's size, then reads the cells through a
// trial layout and returns it if they all match. The window's figures are copied here, so a layout
// made before the window moves or changes size no longer fits it.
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
    // The bar is remembered only if the pixel just below it, near the window's right edge, is
    // plain background blue. Over a picture the measured row could be too low, and it would spoil
    // later calls.
    if (*barBottom < 0 && bar > 0 &&
        shot.At(window.x + window.width - 3, window.y + bar + 1) == backgroundBlue)
        *barBottom = bar;
    // A remembered row wins over what this shot shows.
    if (*barBottom >= 0)
        bar = *barBottom;
    if (bar <= 0) {
        *why = "no light grey menu bar at the top of the window";
        return std::nullopt;
    }
    BoardLayout layout(window, bar, gridSize, tileSize);
    std::ostringstream text;
    // The size is compared before any cell is read, since with another size the computed positions
    // would miss the cells.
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
            // The first cell that differs ends the search, and its row, column and both faces go
            // into the reason.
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

BoardGeometry BoardLayout::Geometry() const
{
    // Grid and tile size are narrowed to eight bits, so both must stay below 256.
    return BoardGeometry(uint8(fGridSize), uint8(fTileSize), float(fBarBottom));
}

int BoardLayout::ExpectedWidth() const
{
    // A view's bounds span one pixel more than its size.
    return int(Geometry().Width()) + 1;
}

int BoardLayout::ExpectedHeight() const
{
    return int(Geometry().Height()) + 1;
}

int BoardLayout::CellLeft(Side side, int row, int column) const
{
    const Cell::Side cellSide = side == kBoard ? Cell::kBoard : Cell::kPuzzle;
    // The geometry counts from the window's corner, the screenshot from the screen's: a cell at 20
    // in a window at 100 starts at 120.
    return fWindow.x + int(Geometry().CellFrame(cellSide, uint8(row), uint8(column)).left);
}

int BoardLayout::CellTop(int row) const
{
    // One row stands at the same height in both grids, so the left grid's first column serves for
    // either side.
    return fWindow.y + int(Geometry().CellFrame(Cell::kBoard, uint8(row), 0).top);
}

int BoardLayout::CellCentreX(Side side, int row, int column) const
{
    // Whole-number division: a 25-pixel tile has its middle 12 pixels from its left edge.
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

std::vector<TileFace> BoardLayout::ReadSide(const Image& shot, Side side) const
{
    std::vector<TileFace> faces;
    for (int row = 0; row < fGridSize; row++) {
        // Row by row means that a cell's index is row * grid size + column: row 2, column 1 of a
        // 4x4 board is entry 9.
        for (int column = 0; column < fGridSize; column++)
            faces.push_back(Read(shot, side, row, column));
    }
    return faces;
}

std::vector<std::pair<int, int>> BoardLayout::BackgroundPixels() const
{
    std::vector<std::pair<int, int>> pixels;
    // The gap's frame also gives the first and last rows of the grids, which split the window into
    // the three ranges of rows below.
    const BRect gap = Geometry().GapFrame();
    const int gridTop = int(gap.top);
    const int gridBottom = int(gap.bottom); // the last row of cells
    const int width = ExpectedWidth();
    const int height = ExpectedHeight();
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
    const int margin = int(BoardGeometry::kMargin);
    // Both ends count here, as the bands above and below leave out the rows from gridTop to
    // gridBottom. No row is thus visited by two of the loops.
    for (int y = gridTop; y <= gridBottom; y++) {
        for (int x = 0; x < margin; x++)
            pixels.push_back({fWindow.x + x, fWindow.y + y});
        for (int x = int(gap.left); x <= int(gap.right); x++)
            pixels.push_back({fWindow.x + x, fWindow.y + y});
    }
    return pixels;
}
