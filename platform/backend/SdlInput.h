// SdlInput: SDL's mouse, wheel and keyboard events as the backend's input events.
#pragma once

#include "Backend.h"
#include "DeviceUnits.h"

#include <SDL.h>

namespace BPrivate {

class SdlWindows;
class X11Link;

// Main thread. Positions go up in units on the screen. On X they come from the X events
// (x11); where windows cannot be placed, a position is the window's remembered place plus
// the position inside it.
class SdlInput
{
public:
    SdlInput(const SdlWindows& windows, const DeviceUnits& units, X11Link* x11, bool placeWindows)
        : fWindows(windows), fUnits(units), fX11(x11), fPlaceWindows(placeWindows)
    {
    }

    // A mouse button, motion, wheel, key or text event; anything else is not ours.
    void Translate(const SDL_Event& event, EventSink& sink);

private:
    void TranslateMouse(const SDL_Event& event, EventSink& sink);
    void TranslateWheel(const SDL_Event& event, EventSink& sink);
    void TranslateKey(const SDL_Event& event, EventSink& sink);
    // Where the pointer is on the screen, for a mouse event at (x, y) inside the window.
    BPoint ScreenPoint(int32 window, int x, int y, bool fromX, int rootX, int rootY);

    const SdlWindows& fWindows;
    const DeviceUnits& fUnits;
    X11Link* const fX11;
    const bool fPlaceWindows;
    // Where the last mouse event put the pointer, in units; the wheel does not move it.
    bool fHaveWhere = false;
    BPoint fLastWhere;

    // Text input comes apart from the key press; these tie the two together.
    int32 fLastKey = 0;
    bool fSuppressText = false;
};

} // namespace BPrivate
