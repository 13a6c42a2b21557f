// The fixture of the real-window tests under Wayland: a private headless weston with the
// test seat, and the built program started with only a Wayland display.
#pragma once

#include "BoardLayout.h"
#include "RealWindowTest.h"
#include "WaylandCompositor.h"
#include "WindowInfo.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class WaylandGameTest : public RealWindowTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Whether the compositor gets the test seat; a fixture may say no before SetUp.
    virtual bool WithSeat() const { return true; }
    // The compositor's output scale; a fixture may choose another before SetUp.
    virtual int OutputScale() const { return 1; }

    WaylandCompositor& Compositor() { return *fCompositor; }

    // Starts the game; false (with a failure recorded) when no window titled "Quadrel"
    // shows. LaunchGame starts it without waiting.
    bool StartGame();
    bool LaunchGame();

    std::optional<WindowInfo> GameWindow() override { return fCompositor->Find("Quadrel"); }
    std::optional<Image> Shot() override { return fCompositor->Shot(); }
    // A window that was not in the list before, once one is mapped.
    std::optional<WindowInfo> WaitForNewWindow(const std::vector<WindowInfo>& before);
    // Waits until no window is at that place with that size and title.
    bool WaitForWindowGone(const WindowInfo& window);

    bool PointerDrag(int fromX, int fromY, int toX, int toY) override
    {
        return fCompositor->Drag(fromX, fromY, toX, toY);
    }
    // Keys sent while the game window has the keyboard: a click on its lower margin first,
    // where it hits nothing, gives it the focus as a player's would.
    bool PressKeys(const std::string& keys);

private:
    std::unique_ptr<WaylandCompositor> fCompositor;
};
