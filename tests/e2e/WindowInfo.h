// What the X server says of one top-level window: id, title, place and size.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

struct WindowInfo
{
    unsigned long id = 0;
    std::string name; // empty when the window has none
    int x = 0;        // screen position of the window's content, without any frame
    int y = 0;
    int width = 0;
    int height = 0;

    bool Contains(int px, int py) const
    {
        return px >= x && py >= y && px < x + width && py < y + height;
    }

    friend std::ostream& operator<<(std::ostream& out, const WindowInfo& w)
    {
        return out << "window 0x" << std::hex << w.id << std::dec << " \"" << w.name << "\" "
                   << w.width << "x" << w.height << "+" << w.x << "+" << w.y;
    }
};

// The first window with that title, whichever display listed them.
inline std::optional<WindowInfo> FindWindowNamed(const std::vector<WindowInfo>& windows,
                                                 const std::string& name)
{
    for (const WindowInfo& window : windows) {
        if (window.name == name)
            return window;
    }
    return std::nullopt;
}
