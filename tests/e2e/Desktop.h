// The top-level windows that are on the screen of $DISPLAY, read with xwininfo.
#pragma once

#include "WindowInfo.h"

#include <optional>
#include <string>
#include <vector>

class Desktop
{
public:
    // Every viewable window of a program, bottom of the stack first: the children of the root
    // window, or under a window manager the titled windows inside its frames; the manager's
    // own windows above and left of the screen are left out.
    static std::vector<WindowInfo> Windows();
    // The first of those with exactly this title.
    static std::optional<WindowInfo> Find(const std::string& name);
    // One window by id, whatever its state; nothing when it no longer exists.
    static std::optional<WindowInfo> Query(unsigned long id, bool* viewable = nullptr);
    // Moves a window the way a window manager would, so that its program learns its new
    // place from the server.
    static bool Move(unsigned long id, int x, int y);
    // The list, one window a line, for failure messages.
    static std::string Describe(const std::vector<WindowInfo>& windows);
};
