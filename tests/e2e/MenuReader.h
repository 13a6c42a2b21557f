// Finds menu titles and menu items on a screenshot by their text, so that no test needs to
// know the menu font's size: an item is a band of rows holding dark text pixels, and a
// separator holds none.
#pragma once

#include "Image.h"
#include "WindowInfo.h"

#include <vector>

class MenuReader
{
public:
    struct Span
    {
        int first; // screen coordinates, both ends included
        int last;
        int Middle() const { return (first + last) / 2; }
    };

    // The titles of a menu bar that spans the window's rows 0 to barBottom, left to right, as
    // runs of columns with text in them.
    static std::vector<Span> BarTitles(const Image& shot, const WindowInfo& window, int barBottom);
    // The items of an open menu window, top to bottom, as runs of rows with text in them.
    static std::vector<Span> Items(const Image& shot, const WindowInfo& menu);
    // The last row of the light grey menu bar at the top of the window, in window
    // coordinates; -1 when the window does not start with one.
    static int BarBottom(const Image& shot, const WindowInfo& window);
};
