// X11Gravity: static gravity in the window's normal hints, the other hints SDL set kept.
#include "X11Gravity.h"

#include "X11Window.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace BPrivate {

void UseX11StaticGravity(SDL_Window* window)
{
    Display* display = nullptr;
    unsigned long id = 0;
    if (!X11Window(window, &display, &id))
        return;
    XSizeHints* hints = XAllocSizeHints();
    if (!hints)
        return;
    long supplied = 0;
    // A window that has no normal hints yet makes this return 0; the flags are then cleared, so
    // the gravity set below is the one hint written.
    if (!XGetWMNormalHints(display, id, hints, &supplied))
        hints->flags = 0;
    // Or-ed in, so the hints just read stay valid when the whole set is written back.
    hints->flags |= PWinGravity;
    hints->win_gravity = StaticGravity;
    XSetWMNormalHints(display, id, hints);
    XFree(hints);
    XFlush(display);
}

bool MoveX11Window(SDL_Window* window, int x, int y)
{
    Display* display = nullptr;
    unsigned long id = 0;
    if (!X11Window(window, &display, &id))
        return false;
    XMoveWindow(display, id, x, y);
    // Xlib buffers requests; without the flush the move could wait there for a later call.
    XFlush(display);
    return true;
}

} // namespace BPrivate
