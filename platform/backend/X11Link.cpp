// X11Link: the eventfd wake-up, the wait on the X connection, and X pointer positions.
#include "X11Link.h"

#include "X11Errors.h"

#include <cerrno>
#include <cstdint>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace BPrivate {

std::unique_ptr<X11Link> X11Link::Attach()
{
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") != 0)
        return nullptr;
    // SDL tells the display only through a window; this one is never shown.
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
    int connection = AttachX11(probe);
    if (probe) {
        NoteX11WindowGone(probe);
        SDL_DestroyWindow(probe);
    }
    if (connection < 0)
        return nullptr;
    int wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (wakeFd < 0)
        return nullptr;
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return std::unique_ptr<X11Link>(new X11Link(connection, wakeFd));
}

X11Link::~X11Link()
{
    close(fWakeFd);
}

void X11Link::Wake()
{
    uint64_t one = 1;
    while (write(fWakeFd, &one, sizeof(one)) < 0 && errno == EINTR) {
    }
}

bool X11Link::Wait(int timeoutMs, SDL_Event* stashed)
{
    // Once SDL has read everything the connection had, anything new makes it readable.
    SDL_PumpEvents();
    if (SDL_PeepEvents(stashed, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
        // The X event of a window-manager event lives only until SDL hands out the next
        // event, so it is read now; nothing came before it that is not handled yet.
        if (stashed->type != SDL_SYSWMEVENT)
            return true;
        Note(*stashed);
        return false;
    }
    pollfd waits[2] = {{fConnection, POLLIN, 0}, {fWakeFd, POLLIN, 0}};
    poll(waits, 2, timeoutMs);
    return false;
}

void X11Link::DrainWake()
{
    uint64_t count = 0;
    while (read(fWakeFd, &count, sizeof(count)) < 0 && errno == EINTR) {
    }
}

void X11Link::Note(const SDL_Event& event)
{
    if (X11PointerPosition(event, &fPointerX, &fPointerY))
        fPointerKnown = true;
}

bool X11Link::MousePosition(int* x, int* y)
{
    if (X11MouseEventPosition(&fPointerX, &fPointerY))
        fPointerKnown = true;
    *x = fPointerX;
    *y = fPointerY;
    return fPointerKnown;
}

bool X11Link::LastPosition(int* x, int* y) const
{
    *x = fPointerX;
    *y = fPointerY;
    return fPointerKnown;
}

} // namespace BPrivate
