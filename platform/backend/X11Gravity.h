// X11Gravity: an X window's place names where its content goes, whatever frame the window
// manager adds.
#pragma once

#include <SDL.h>

namespace BPrivate {

// Before the window is first shown: asks the window manager for static gravity (ICCCM), so
// that a place given to the window is its content's top-left on the screen and the manager's
// frame goes around it. Without it a reparenting manager puts its frame's corner there and
// the content one title bar lower, and a window that reopens at the corner it had comes back
// lower at every start. Nothing for a window that is not an X window.
void UseX11StaticGravity(SDL_Window* window);

// Moves an X window of static gravity so that its content's top-left comes to x, y (SDL's
// window coordinates). SDL's own move takes away the frame's extents, as for the default
// gravity, which would put such a window one title bar too high. False, and nothing done,
// when the window is not an X window.
bool MoveX11Window(SDL_Window* window, int x, int y);

} // namespace BPrivate
