// WindowTraits: how an OS window should look and behave, in the terms the backend speaks.
#pragma once

#include <Rect.h>

#include <string>

namespace BPrivate {

// BWindow derives these from its look, feel and flags; the desktop keeps them with the window
// and hands them to the backend that makes the OS window.
struct WindowTraits
{
    BRect frame; // the content area, in screen coordinates
    std::string title;
    bool borderless = false; // no decoration (modal and borderless looks)
    bool popup = false;      // menus: placed exactly, above everything, not in the taskbar
    bool modal = false;      // B_MODAL_APP_WINDOW_FEEL: blocks input to the other windows
    bool resizable = true;   // false for B_NOT_RESIZABLE
};

} // namespace BPrivate
