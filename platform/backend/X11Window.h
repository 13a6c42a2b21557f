// X11Window: the X display and window behind an SDL window.
#pragma once

#include <SDL.h>
#include <SDL_syswm.h>

namespace BPrivate {

// The display and X id of an SDL window; false when SDL does not show it on X.
inline bool X11Window(SDL_Window* window, Display** display, unsigned long* id)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 ||
        !info.info.x11.display)
        return false;
    *display = info.info.x11.display;
    *id = info.info.x11.window;
    return true;
}

} // namespace BPrivate
