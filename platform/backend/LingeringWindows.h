// LingeringWindows: SDL windows that were asked to go during a click, kept until its release.
#pragma once

#include <OS.h>

#include <SDL.h>

#include <vector>

namespace BPrivate {

// A window asked to go while a button pressed over it is still held. X sends the release to
// the window that took the press, and only while it exists; were it destroyed now, the
// release would go past SDL, whose idea of the buttons would keep this one down and swallow
// the next real press. So it stays mapped, out of the routing, until the release.
class LingeringWindows
{
public:
    ~LingeringWindows() { Reap(true); }

    // Destroys the window (and its scratch surface) now, or once the button held over it is
    // let go.
    void Destroy(SDL_Window* window, SDL_Surface* scratch, bool shown);
    // Destroys those whose button is no longer held, or whose time is up (all: every one).
    void Reap(bool all);
    // The longest a wait may last so that a lingering window's time is not missed.
    int Timeout(int timeoutMs) const;

private:
    struct Lingering
    {
        SDL_Window* window = nullptr;
        SDL_Surface* scratch = nullptr;
        bigtime_t deadline = 0;
    };

    static void DestroyNow(SDL_Window* window, SDL_Surface* scratch);

    std::vector<Lingering> fWindows;
};

} // namespace BPrivate
