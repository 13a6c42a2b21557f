// X11Errors: what the SDL backend does about X errors when SDL runs on X, and the pointer's
// screen position read from the X events themselves.
#pragma once

#include <SDL.h>

namespace BPrivate {

// Xlib's own handler ends the process on any error. When SDL drives an X display, ours
// replaces it (call once SDL's video is up): errors about windows we have destroyed, which a
// request still in flight may name, pass silently; any other error costs one line on stderr.
// Returns the display's connection, so the main thread can wait on it; -1 when SDL is not on
// X (nothing is installed then).
int AttachX11(SDL_Window* anyWindow);
// Main thread, before SDL_Quit: the errors of requests still in flight (the destroying of a
// window another program destroyed first, say) come to our handler now. SDL puts Xlib's own
// handler back as it closes the display, and that one ends the process on any error.
void SettleX11Errors();

// Main thread, once a window is made: errors naming it are held back until the events read
// with them are handled (another program may destroy the window: its errors then come
// before the notice of its end is handled).
void NoteX11WindowMade(SDL_Window* window);
// Main thread, after a round of events: the errors held back meanwhile, save those about
// windows that turned out to be gone.
void ReportHeldX11Errors();

// Main thread, just before SDL_DestroyWindow: errors naming this window are expected from now.
void NoteX11WindowGone(SDL_Window* window);
// Main thread, when the display reports that another program destroyed this window: as
// NoteX11WindowGone, and BeforeDestroyingX11Window will let SDL destroy it without waiting.
void NoteX11WindowDestroyedByOthers(SDL_Window* window);
// Main thread, just before SDL_DestroyWindow of any window.
void BeforeDestroyingX11Window(SDL_Window* window);

// For an SDL_SYSWMEVENT telling that an X window was destroyed (by anyone: another program
// may destroy our windows): its X id, true. False for anything else.
bool X11DestroyedWindow(const SDL_Event& event, unsigned long* id);
// The X id of an SDL window on X; 0 when it has none.
unsigned long X11WindowId(SDL_Window* window);
// Whether errors naming this X window are expected (NoteX11WindowGone was told of it).
bool X11WindowKnownGone(unsigned long id);

// For an SDL_SYSWMEVENT carrying an X pointer event (press, release, motion, crossing): the
// pointer's screen position at that event, true. False for anything else.
bool X11PointerPosition(const SDL_Event& event, int* rootX, int* rootY);

// Main thread, once for every SDL mouse event taken from the queue, in queue order: when SDL
// made it from an X Input motion event (which comes as an SDL_SYSWMEVENT after the mouse
// event, not before), the pointer's screen position at that X event, true.
bool X11MouseEventPosition(int* rootX, int* rootY);

} // namespace BPrivate
