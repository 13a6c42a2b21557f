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

// The Xft.dpi resource of the X display named by DISPLAY, or an empty string when there is
// no such display or resource.
std::string ReadXftDpi();

} // namespace BPrivate
