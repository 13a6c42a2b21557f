// LingeringWindows: windows kept mapped until the release of the click they went during.
#include "LingeringWindows.h"

#include "X11Errors.h"

#include <algorithm>

namespace BPrivate {

namespace {
// How long a window that went during a click waits for the release at most.
constexpr bigtime_t kLingerTime = 2000000;
} // namespace

void LingeringWindows::DestroyNow(SDL_Window* window, SDL_Surface* scratch)
{
    if (scratch)
        SDL_FreeSurface(scratch);
    NoteX11WindowGone(window);
    BeforeDestroyingX11Window(window);
    SDL_DestroyWindow(window);
}

void LingeringWindows::Destroy(SDL_Window* window, SDL_Surface* scratch, bool shown)
{
    bool held = false;
    if (shown) {
        // What X has delivered so far counts: a release already on its way to us has
        // settled SDL's buttons once pumped.
        SDL_PumpEvents();
        held = SDL_GetMouseState(nullptr, nullptr) != 0 && SDL_GetMouseFocus() == window;
    }
    if (held)
        fWindows.push_back({window, scratch, system_time() + kLingerTime});
    else
        DestroyNow(window, scratch);
}

void LingeringWindows::Reap(bool all)
{
    if (fWindows.empty())
        return;
    bool held = SDL_GetMouseState(nullptr, nullptr) != 0;
    bigtime_t now = system_time();
    for (auto it = fWindows.begin(); it != fWindows.end();) {
        if (all || !held || now >= it->deadline) {
            DestroyNow(it->window, it->scratch);
            it = fWindows.erase(it);
        } else {
            ++it;
        }
    }
}

int LingeringWindows::Timeout(int timeoutMs) const
{
    for (const Lingering& lingering : fWindows) {
        bigtime_t left = (lingering.deadline - system_time() + 999) / 1000;
        timeoutMs = int(std::clamp<bigtime_t>(left, 0, timeoutMs));
    }
    return timeoutMs;
}

} // namespace BPrivate
