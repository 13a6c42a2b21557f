// X11Errors: what the SDL backend does about X errors when SDL runs on X.
#pragma once

#include <SDL.h>

namespace BPrivate {

// Xlib's own handler ends the process on any error. When SDL drives an X display, ours
// replaces it (call once SDL's video is up): errors about windows we have destroyed, which a
// request still in flight may name, pass silently; any other error costs one line on stderr.
// Returns the display's connection, so the main thread can wait on it; -1 when SDL is not on
// X (nothing is installed then).
int AttachX11(SDL_Window* anyWindow);

// Main thread, just before SDL_DestroyWindow: errors naming this window are expected from now.
void NoteX11WindowGone(SDL_Window* window);

} // namespace BPrivate
