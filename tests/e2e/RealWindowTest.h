// What every real-window fixture shares, whatever display it runs the game on: a scratch
// folder with a private config folder and home, the built program started and ended by its
// pid, and the waits that poll screenshots of the display.
#pragma once

#include "BoardLayout.h"
#include "ChildProcess.h"
#include "Image.h"
#include "TileFace.h"
#include "WindowInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class RealWindowTest : public ::testing::Test
{
protected:
    using Environment = std::vector<std::pair<std::string, std::string>>;
    using Side = BoardLayout::Side;

    // How long anything may take to show: generous, since the tests share the machine with
    // a parallel build or test run. Waits poll and end as soon as the condition holds.
    static constexpr std::chrono::seconds kWait{20};

    // Makes the scratch folder, named after the prefix; a fixture's SetUp starts with it.
    void MakeFolder(const std::string& prefix);
    // A game still running is asked to end as a session would end it, and must do so
    // cleanly (a sanitizer's report at exit shows as another status).
    void EndGame();
    // Keeps the folder and prints the logs when the test failed, removes it otherwise.
    void CleanUp(const std::string& displayLog = "");

    const std::string& Folder() const { return fFolder; }
    std::string SettingsPath() const { return fConfigHome + "/Quadrel"; }

    // Starts a program with the private config folder and home and these variables besides.
    bool LaunchProgram(const std::string& program, const Environment& environment);
    // What every start gets, the private config folder and home, with these variables added.
    Environment GameEnvironment(const Environment& environment) const;
    // Waits until shown() holds for the started game; false (with a failure recorded, which
    // describe() completes) when it ends first or the time is up.
    bool WaitForGameWindow(const std::function<bool()>& shown,
                           const std::function<std::string()>& describe);
    bool GameRunning() { return fGame.Running(); }
    // Sends the signal and waits; the wait status. A program that does not end is killed,
    // and that is recorded as a failure.
    int StopGame(int signal, std::chrono::milliseconds limit = kWait);
    // Waits for the program to end by itself; its wait status, or nothing.
    std::optional<int> WaitGameExit(std::chrono::milliseconds timeout = kWait);
    // The test itself ends the game, or the display under it.
    void ExpectGameEnd() { fEndExpected = true; }
    std::string GameLog() const { return fGame.Log(); }
    // False, with a failure recorded once, when the game has ended without the test asking.
    bool GameAlive();

    // The display's view of the game window and of the whole screen.
    virtual std::optional<WindowInfo> GameWindow() = 0;
    virtual std::optional<Image> Shot() = 0;
    // Shoots until the condition holds or the time is up; the last shot in *last. Gives up
    // at once when the game has ended.
    bool WaitForShot(const std::function<bool(const Image&)>& condition, Image* last = nullptr,
                     std::chrono::milliseconds timeout = kWait);
    // Shoots until the window shows a picture, more than 50 colours, and not an empty window
    // of the view colour; false, with a failure recorded that says how many it showed.
    bool WaitForPictureIn(const WindowInfo& window);
    // Waits until the window shows a new game of this size at its full size: every left cell
    // empty, every right cell a tile. Records a failure that says what differs when it does
    // not come.
    std::optional<BoardLayout> WaitForFreshGame(int gridSize, int tileSize);
    // The menu bar's last row, measured on the first plain window and kept, so that it is
    // known also when a background picture hides the bar's lower edge.
    int BarBottom() const { return fBarBottom; }

    struct CellFace
    {
        BoardLayout::Side side;
        int row;
        int column;
        TileFace face;
    };
    // Waits until every listed cell shows its face; records which one did not otherwise.
    bool WaitForCells(const BoardLayout& layout, const std::vector<CellFace>& expected);

    // A drag with the display's pointer: press, a few steps, release, as a hand does it.
    virtual bool PointerDrag(int fromX, int fromY, int toX, int toY) = 0;
    // Reads the tile in a cell of the right grid, drags it to a cell of the board and waits
    // until the board cell shows it and the right one is empty: the tile's face, or nothing
    // (with a failure recorded).
    std::optional<TileFace> PlaceTile(const BoardLayout& layout, int fromRow, int fromColumn,
                                      int toRow, int toColumn);
    // A drag from one cell's middle to another's.
    bool DragTile(const BoardLayout& layout, BoardLayout::Side fromSide, int fromRow,
                  int fromColumn, BoardLayout::Side toSide, int toRow, int toColumn);

    // For a game started at scale 2: waits for the 3 by 3 game at 60 (461 by 235 units, 922
    // by 470 pixels), checks its cell lines and faces in the shot's pixels, then drags a tile
    // onto the board. The display lists windows and takes the pointer in points of
    // pixelsPerPoint pixels each.
    void CheckTwiceTheSizeAndPlay(int pixelsPerPoint);

private:
    std::string fFolder;
    std::string fConfigHome;
    ChildProcess fGame;
    int fStarts = 0;
    // Set while the test itself ends the game or waits for it to end.
    bool fEndExpected = false;
    int fBarBottom = -1;
};
