// Where the cells of both grids stand on the screen for a window, a board size and a tile
// size, as the game's board geometry puts them.
#pragma once

#include "Image.h"
#include "TileFace.h"
#include "WindowInfo.h"

#include <BoardGeometry.h>

#include <optional>
#include <string>
#include <vector>

class BoardLayout
{
public:
    enum Side
    {
        kBoard,
        kPuzzle
    }; // the left grid the player fills, the right one of tiles

    // barBottom: the last row of the menu bar, in window coordinates.
    BoardLayout(const WindowInfo& window, int barBottom, int gridSize, int tileSize);

    // The layout when the shot shows a new game of this size in the window at its full size:
    // every left cell empty, every right cell a tile; otherwise nothing, and *why says what
    // differs. *barBottom keeps the menu bar's last row once measured on a plain window
    // (-1 before), since a picture behind the board may continue the bar's grey.
    static std::optional<BoardLayout> FindFreshGame(const Image& shot, const WindowInfo& window,
                                                    int* barBottom, int gridSize, int tileSize,
                                                    std::string* why);

    int GridSize() const { return fGridSize; }
    int TileSize() const { return fTileSize; }
    int BarBottom() const { return fBarBottom; }
    // The window size these figures need, in pixels.
    int ExpectedWidth() const;
    int ExpectedHeight() const;

    // Screen position of a cell's top-left pixel and of its middle.
    int CellLeft(Side side, int row, int column) const;
    int CellTop(int row) const;
    int CellCentreX(Side side, int row, int column) const;
    int CellCentreY(int row) const;

    TileFace Read(const Image& shot, Side side, int row, int column) const;
    // All cells of one side, row by row.
    std::vector<TileFace> ReadSide(const Image& shot, Side side) const;
    // Screen pixels of the window's background that no cell and no menu covers: the margins
    // around the grids and the gap between them.
    std::vector<std::pair<int, int>> BackgroundPixels() const;

private:
    BoardGeometry Geometry() const;

    WindowInfo fWindow;
    int fBarBottom;
    int fGridSize;
    int fTileSize;
};
