// The game window: the two grids, the Game menu, the commands, the moves and the backgrounds.
#pragma once

#include <BoardFit.h>
#include <DropJudge.h>
#include <Move.h>
#include <PlaySession.h>
#include <String.h>
#include <Window.h>

#include <memory>
#include <vector>

class BackgroundLoader;
class BoardGeometry;
class BBitmap;
class BMenu;
class BMenuBar;
class BMessage;
class BView;
class ClockView;
class Grid;
class KeyboardPlay;
class PausedView;
class TileView;

// The tile views ask the window, as their drop judge, what a drop on them would do.
class MainWindow : public BWindow, private DropJudge
{
public:
    MainWindow();
    ~MainWindow() override;

    void MessageReceived(BMessage* message) override;
    bool QuitRequested() override;
    // While paused, the click or key that resumes is taken here and goes no further.
    void DispatchMessage(BMessage* message, BHandler* handler) override;
    // The game's time stands still while the window is out of sight.
    void Minimize(bool minimize) override;
    // A menu opening ends a keyboard carry, as it ends a drag.
    void MenusBeginning() override;
    // Told when the last modal window above this one has gone: a picture has closed.
    void WindowActivated(bool active) override;

    // Throws the current game away and lays out a fresh one of size tiles per side.
    void GenerateGrid(uint8 size);
    void ScanBackgrounds();
    // Reads the player's own folder again into the end of the Background submenu: each time
    // the menus open, so that pictures added or removed meanwhile show. The shipped part is
    // read once, by ScanBackgrounds.
    void ScanUserBackgrounds();
    // Tiles the named picture of the backgrounds folder behind the board; null or "" clears.
    void SetBackground(const char* name);

private:
    // The constructor's steps, in the order it takes them.
    void FindBackgroundsFolder();
    // Loads the settings file; a missing or unusable size gets its default, in memory too.
    void ReadSettings();
    void BuildBackViewAndBar();
    // Steps a stored board that does not fit the screen down until it does (tile size first),
    // and stores what it comes to.
    void FitStoredBoard();
    void BuildGameMenu();
    // Moves the sized window to the remembered corner, pulled onto the screen.
    void PlaceWindow();
    // Shows the remembered picture: in the first frame when it reads within a first frame's
    // time, else once its read ends (kBackgroundRead).
    void RestoreBackground();

    // Adds the views of one row of a grid, left to right.
    void AddTileRow(const BoardGeometry& geometry, Cell::Side side, uint8 row);
    bool IsBoardView(void* view) const;
    // Which boards fit the screen's work area now.
    BoardFit ScreenFit() const;
    // Greys the Tile Size items whose window would not fit at the current difficulty and the
    // Difficulty items that would not fit even at the smallest tile size.
    void UpdateFitItems();
    void SetTileSize(uint8 size);
    void SetGridSize(uint8 size);
    // Shows the picture of a finished read if it is the newest one asked for.
    void ShowReadBackground(int32 ticket);

    Grid* fPuzzleGrid;
    Grid* fBoardGrid;
    BView* fBackView;
    BMenuBar* fMenuBar;
    BMenu* fBackMenu;
    BMenu* fDifficultyMenu = nullptr;
    BMenu* fTileSizeMenu = nullptr;
    uint8 fGridSize;
    uint8 fTileSize;
    BString fBackPath;
    BString fBackName;
    // Where the player's part of the Background submenu begins.
    int32 fUserBackgroundsAt = 0;

    // ---- The Play menu, the clock and the best times (MainWindowPlay.cpp). ----
    // A player's move from a drop or a key: the session's rules and move, then what the
    // window shows of it. False, with nothing changed, when the move is not allowed.
    bool CarryOutMove(const Move& move);
    // Redraws the cells the session changed, and after a win shows it and deals anew.
    void ShowChange(const PlaySession::Change& change);
    // The frame a drop (or a put-down) of the move would earn.
    DropMark MarkFor(const Move& move) const;
    DropMark Judge(const void* source, const TileView* target) const override;
    // Before anything else takes the keyboard or changes the board: the carried tile goes back.
    void CancelCarry();
    void BuildPlayMenu();
    // A new board was dealt: what the window shows of play starts again with it.
    void StartPlay();
    void UpdatePlayMenu();
    void UpdateClock();
    // Holds the game's clock (or lets it go) and shows the clock as it then is.
    void HoldClock(GameClock::Hold hold, bool on);
    void StepHistory(bool back);
    void RestartPuzzle();
    void Hint();
    void Solve();
    void SetPaused(bool paused);
    // The line over the hidden board while paused.
    void ShowPausedLine(bool shown);
    void ShowBestTimes();
    // The statistics, with Reset (asked first).
    void ShowStatistics();
    void ShiftTiles(ShiftDirection direction);
    // The current deal's number, with "Copy" to the clipboard.
    void ShowPuzzleNumber();
    void AskPuzzleNumber();
    // M_DEAL_NUMBER: the deal of that number, at its size.
    void DealNumber(const BMessage* message);
    void ShowHelp();
    void Win();
    // Shows a picture window, holding the clock until it has closed.
    void ShowPicture(BWindow* picture);
    bool HandlePlayKey(BMessage* message);
    TileView* ViewAt(const Cell& cell) const;
    bool CellOf(const void* view, Cell* cell) const;
    void InvalidateTiles();

    std::vector<TileView*> fBoardViews;
    std::vector<TileView*> fPuzzleViews;
    PlaySession fSession;
    // The statistics as read at the start, for the merge at quit, and whether they were reset.
    Statistics fStatsAtLoad;
    bool fStatsReset = false;
    // The number the next deal takes instead of drawing one (-1: none).
    int32 fNumberToDeal = -1;
    BMenu* fPlayMenu = nullptr;
    ClockView* fClockView = nullptr;
    PausedView* fPausedLine = nullptr;
    // A picture window is up: the clock waits for this window to be active again.
    bool fPictureOpen = false;

    BackgroundLoader* fBackLoader;
    int32 fBackTicket = 0;
    std::unique_ptr<KeyboardPlay> fKeys;
};
