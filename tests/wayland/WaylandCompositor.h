// A private weston for one test, on its headless backend: its own runtime folder and socket,
// ended by its pid. With the test seat module loaded it has a pointer and a keyboard that
// the test drives, lists its windows and takes screenshots; without it, it has no seat.
#pragma once

#include "ChildProcess.h"
#include "Image.h"
#include "WindowInfo.h"

#include <optional>
#include <string>
#include <vector>

class WaylandCompositor
{
public:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 1024;

    // Starts weston with its files under folder, its output at that scale (the screen is
    // then kScreenWidth by kScreenHeight in the compositor's coordinates, scale times as many
    // pixels in a shot); SocketName() is empty when that failed, and Error() says why.
    WaylandCompositor(const std::string& folder, bool withSeat, int outputScale = 1);
    ~WaylandCompositor();

    // For WAYLAND_DISPLAY and XDG_RUNTIME_DIR.
    const std::string& SocketName() const { return fSocketName; }
    const std::string& RuntimeFolder() const { return fRuntime; }
    const std::string& Error() const { return fError; }
    std::string Log() const { return fProcess.Log(); }

    // The mapped surfaces, top of the stack first; the windows and popups that clients made
    // through the shell carry their title (possibly empty), other surfaces (the pointer's
    // picture, subsurfaces, the desktop) have none. The id is the place in that list, so it
    // names a window only within one answer.
    struct Surface
    {
        WindowInfo window;
        bool shellWindow = false;
    };
    std::vector<Surface> Surfaces();
    // The shell's windows and popups alone: a menu made as a popup counts among them.
    std::vector<WindowInfo> Windows();
    std::optional<WindowInfo> Find(const std::string& title);
    // Asks the topmost window with that title to close, as its close button would.
    bool Close(const std::string& title);

    // The output without the pointer, as an X screenshot shows the screen.
    std::optional<Image> Shot();

    // Input through the test seat, in output coordinates.
    bool MoveTo(int x, int y);
    bool Click(int x, int y);
    bool Press(int x, int y);
    bool Release();
    // Press, a few steps with pauses, release: what a hand on a mouse does.
    bool Drag(int fromX, int fromY, int toX, int toY);
    // A key or chord in xdotool's names: "Return", "ctrl+q", "F10", "Down".
    bool Key(const std::string& keys);

private:
    // One command line; the lines before "ok", or nothing on an error.
    std::optional<std::vector<std::string>> Send(const std::string& command);
    bool Button(bool pressed);

    ChildProcess fProcess;
    std::string fFolder;
    std::string fRuntime;
    std::string fSocketName;
    std::string fSeatPath;
    std::string fError;
};
