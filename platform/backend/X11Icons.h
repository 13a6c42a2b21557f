// X11Icons: every size of the application's icon on an X window, where SDL would set one.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace BPrivate {

// One size of the icon: width × height pixels, 0xAARRGGBB each, rows top to bottom.
struct IconImage
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
};

// Sets _NET_WM_ICON of the window to all the images, so the desktop picks the size it shows
// (16 in a title bar, 48 in a switcher, ...) instead of scaling one. False, and nothing
// done, when the window is not an X window.
bool SetX11Icons(SDL_Window* window, const std::vector<IconImage>& icons);

} // namespace BPrivate
