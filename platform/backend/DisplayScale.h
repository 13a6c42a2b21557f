// DisplayScale: how many device pixels the program's one unit takes, chosen once at start.
#pragma once

#include <string>

namespace BPrivate {

inline constexpr int kMaxDisplayScale = 4;

// GDK_SCALE when it holds a whole number 1 to 4 (the desktop's convention; anything else is
// ignored); otherwise the X server's Xft.dpi divided by 96, rounded with halves up and held to
// 1..4; otherwise the compositor's output scale when it gave one (above 0); otherwise 1.
// Null stands for an unset variable or a missing resource.
int ChooseDisplayScale(const char* gdkScale, const char* xftDpi, int outputScale);

// Device pixels per SDL window coordinate on Wayland: the output's scale when the program
// draws at it (a high-density window, whose buffers the compositor then shows 1:1); 1 when it
// draws at another scale, its windows sized in device pixels as elsewhere (and enlarged by the
// compositor on an output scaled above 1).
int ChooseWindowScale(int scale, int outputScale);

// The Xft.dpi resource of the X display named by DISPLAY, or an empty string when there is
// no such display or resource.
std::string ReadXftDpi();

} // namespace BPrivate
