// A window manager on a test's private X server, chosen by the test run: none (the bare
// server), openbox (a plain reparenting manager) or GNOME's (mutter --x11, in a D-Bus session
// of its own). Ended with every process it started when the test ends.
#pragma once

#include "ChildProcess.h"

#include <string>

class WindowManager
{
public:
    // The manager QUADREL_TEST_SHELL names: "openbox", "mutter", or none when it is unset,
    // empty or "bare".
    static std::string Chosen();

    // Starts that manager on the display with its log in the folder and waits until it
    // manages the screen; nothing for none. Error() is set when it did not come up.
    WindowManager(const std::string& name, const std::string& display, const std::string& folder);
    ~WindowManager();
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;

    const std::string& Name() const { return fName; }
    bool Running() const { return !fName.empty(); }
    const std::string& Error() const { return fError; }
    std::string Log() const { return fProcess.Log(); }

private:
    std::string fName;
    ChildProcess fProcess;
    std::string fError;
};
