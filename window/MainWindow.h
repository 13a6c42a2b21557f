// The game window: the two grids, the Game menu, the commands, the moves and the backgrounds.
#pragma once

#include <String.h>
#include <Window.h>

class BMenu;
class BMenuBar;
class BMessage;
class BView;
class Grid;

class MainWindow : public BWindow
{
public:
    MainWindow();
    ~MainWindow() override;

    void MessageReceived(BMessage* message) override;
    bool QuitRequested() override;

    // Throws the current game away and lays out a fresh one of size tiles per side.
    void GenerateGrid(uint8 size);
    void ScanBackgrounds();
    // Tiles the named picture of the backgrounds folder behind the board; null or "" clears.
    void SetBackground(const char* name);

private:
    void MoveTile(BView* from, BView* to);
    bool IsBoardView(void* view) const;
    void SetTileSize(uint8 size);
    void SetGridSize(uint8 size);

    Grid* fPuzzleGrid;
    Grid* fBoardGrid;
    BView* fBackView;
    BMenuBar* fMenuBar;
    BMenu* fBackMenu;
    uint8 fGridSize;
    uint8 fTileSize;
    BString fBackPath;
    BString fBackName;
};
