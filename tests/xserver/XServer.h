// A private Xvfb for one test: its own display number, ended by its pid when the test ends.
// Every test that needs a real X server starts it this way.
#pragma once

#include "ChildProcess.h"

#include <string>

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
