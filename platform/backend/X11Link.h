// X11Link: what the SDL backend does itself on X: it waits on the X connection and a wake-up
// descriptor, and reads the pointer's screen position off the X events.
#pragma once

#include <SDL.h>

#include <memory>

namespace BPrivate {

// On X the main thread waits on the display's connection and an eventfd itself, and other
// threads wake it through that. SDL's own wake-up would make another thread send an X event
// to a window the main thread may destroy meanwhile; the X error that comes back names a
// window that is no longer there.
//
// SDL's own pointer x and y are relative to whichever window it last took a position from:
// when an event comes for another window (a press after a window was hidden under the
// pointer, a release during a grab) SDL tags the old position with the new window, and it
// clamps the position to the window when the pointer is outside it; added to the window's
// origin either would put the pointer where it never was. So the position comes from the X
// events (the SDL_SYSWMEVENT of each comes just before the SDL events it makes).
class X11Link
{
public:
    // Main thread, once SDL's video is up: null when it does not run on X.
    static std::unique_ptr<X11Link> Attach();
    ~X11Link();
    X11Link(const X11Link&) = delete;
    X11Link& operator=(const X11Link&) = delete;

    // Any thread.
    void Wake();
    // Main thread: returns once the connection or the wake-up is readable, or after
    // timeoutMs; true, with the event in *stashed, when SDL had one queued already.
    bool Wait(int timeoutMs, SDL_Event* stashed);
    // Main thread, before a round of events: the wake-ups so far are consumed.
    void DrainWake();
    // An SDL_SYSWMEVENT: the pointer's position, when it carries one.
    void Note(const SDL_Event& event);
    // Main thread, once for every SDL mouse event taken from the queue, in queue order: the
    // pointer's screen position in device pixels at that event; false while none is known.
    bool MousePosition(int* x, int* y);
    // The pointer's screen position at the last X pointer event; false while none is known.
    bool LastPosition(int* x, int* y) const;

private:
    X11Link(int connection, int wakeFd) : fConnection(connection), fWakeFd(wakeFd) {}

    const int fConnection;
    const int fWakeFd;
    bool fPointerKnown = false;
    int fPointerX = 0;
    int fPointerY = 0;
};

} // namespace BPrivate
