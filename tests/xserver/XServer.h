// A private Xvfb for one test: its own display number, ended by its pid when the test ends.
// Every test that needs a real X server starts it this way.
#pragma once

#include "ChildProcess.h"

#include <string>

// A D-Bus address where no bus answers, for every program a test starts on a display (and
// for a test process that opens SDL itself). Without a session bus libdbus, through SDL,
// autolaunches one by forking; a fork of a sanitized process with threads can hang in the
// child before it executes anything, and the game then waits at start with no window.
// No test needs a bus.
inline constexpr const char* kNoSessionBus = "unix:path=/nonexistent/quadrel-no-session-bus";

class XServer
{
public:
    static constexpr int kScreenWidth = 1280;
    static constexpr int kScreenHeight = 1024;

    // Starts the server with its log in the folder (none when it is empty) and a screen of
    // the given size; Display() is empty when that failed, and Error() says why.
    explicit XServer(const std::string& folder, int width = kScreenWidth,
                     int height = kScreenHeight);
    ~XServer();

    // ":N", for DISPLAY.
    const std::string& Display() const { return fDisplay; }
    const std::string& Error() const { return fError; }

private:
    ChildProcess fProcess;
    std::string fDisplay;
    std::string fError;
};
