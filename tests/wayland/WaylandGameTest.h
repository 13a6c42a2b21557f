// The fixture of the real-window tests under Wayland: a private headless weston with the
// test seat, a private config folder, the built program started with only a Wayland display
// and ended by its pid, and the player's view of its windows.
#pragma once

#include "BoardLayout.h"
#include "ChildProcess.h"
#include "Image.h"
#include "WaylandCompositor.h"
#include "WindowInfo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class WaylandGameTest : public ::testing::Test
{
protected:
    // As generous as the X tests' waits: the machine is shared with builds and other tests.
    static constexpr std::chrono::seconds kWait{20};

    void SetUp() override;
    void TearDown() override;
    // Whether the compositor gets the test seat; a fixture may say no before SetUp.
    virtual bool WithSeat() const { return true; }

    WaylandCompositor& Compositor() { return *fCompositor; }
    const std::string& Folder() const { return fFolder; }
    std::string SettingsPath() const { return fConfigHome + "/Quadrel"; }

    // Starts the game; false (with a failure recorded) when no window titled "Quadrel"
    // shows. LaunchGame starts it without waiting.
    bool StartGame();
    bool LaunchGame();
    // Sends the signal and waits; the wait status (a kill is recorded as a failure).
    int StopGame(int signal);
    std::optional<int> WaitGameExit(std::chrono::milliseconds timeout = kWait);
    std::string GameLog() const { return fGame.Log(); }
    // False, with a failure recorded once, when the game has ended without the test asking.
    bool GameAlive();

    std::optional<WindowInfo> GameWindow() { return fCompositor->Find("Quadrel"); }
    // Shoots until the condition holds or the time is up; the last shot in *last.
    bool WaitForShot(const std::function<bool(const Image&)>& condition, Image* last = nullptr,
                     std::chrono::milliseconds timeout = kWait);
    // Waits until the game window shows a new game of this size at its full size.
    std::optional<BoardLayout> WaitForFreshGame(int gridSize, int tileSize);
    int BarBottom() const { return fBarBottom; }
    // A toplevel window that was not in the list before, once one is mapped.
    std::optional<WindowInfo> WaitForNewWindow(const std::vector<WindowInfo>& before);
    // Waits until no toplevel window is at that place with that size and title.
    bool WaitForWindowGone(const WindowInfo& window);

    bool DragTile(const BoardLayout& layout, BoardLayout::Side fromSide, int fromRow,
                  int fromColumn, BoardLayout::Side toSide, int toRow, int toColumn);
    // Keys sent while the game window has the keyboard: a click on its lower margin first,
    // where it hits nothing, gives it the focus as a player's would.
    bool PressKeys(const std::string& keys);

private:
    std::string fFolder;
    std::string fConfigHome;
    std::unique_ptr<WaylandCompositor> fCompositor;
    ChildProcess fGame;
    int fStarts = 0;
    bool fEndExpected = false;
    int fBarBottom = -1;
};
