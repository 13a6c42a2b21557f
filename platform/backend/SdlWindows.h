// SdlWindows: the SDL backend's OS windows, their window events, and presenting into them.
#pragma once

#include "Backend.h"
#include "DeviceUnits.h"
#include "LingeringWindows.h"
#include "X11Icons.h"

#include <SDL.h>

#include <map>
#include <vector>

namespace BPrivate {

// Carries out the desktop's orders on SDL windows and says nothing of its own about
// stacking or focus. We draw everything ourselves on the CPU, so frames go to the window
// surface with only the dirty rectangles updated. Main thread only, as SDL wants.
//
// Where windows cannot be placed (Wayland, or the test option), a window's place is only
// remembered: it is where the desktop put it, and the pointer is reported as that place
// plus the position inside the window, so the desktop's routing and the window's view of
// itself agree. Popups are not made there (they open at a place on the screen).
class SdlWindows
{
public:
    SdlWindows(FrameStore& frames, const DeviceUnits& units, bool placeWindows)
        : fFrames(frames), fUnits(units), fPlaceWindows(placeWindows)
    {
    }
    ~SdlWindows();
    SdlWindows(const SdlWindows&) = delete;
    SdlWindows& operator=(const SdlWindows&) = delete;

    void Create(int32 id, const WindowTraits& traits);
    void Destroy(int32 id);
    void Show(int32 id, bool shown);
    void Move(int32 id, BPoint leftTop);
    void Resize(int32 id, int32 width, int32 height);
    void SetTitle(int32 id, const char* title);
    void Raise(int32 id);
    void Focus(int32 id);
    void SetModalFor(int32 id, int32 parent);
    void SetIcon(const std::vector<render::Surface>& sizes);
    void Present(int32 id, const render::IntRect& area);

    // An SDL_WINDOWEVENT: what it tells the desktop, if anything; exposed and resized
    // windows are drawn again from the frames.
    void Translate(const SDL_Event& event, EventSink& sink);
    // An X window that the display destroyed under us (another program may): if it is one of
    // ours, its errors are expected from now on and the desktop hears a close, so the
    // window's owner saves and quits as when the player closes it.
    void DestroyedByDisplay(unsigned long x11Id, EventSink& sink);
    // Ours for SDL's window id; 0 for none (or a window already gone).
    int32 IdOf(Uint32 sdlWindowId) const;
    // Where the window's content starts on the screen, in SDL's window coordinates: where
    // the desktop put it when windows cannot be placed, otherwise where the OS has it. False
    // for none.
    bool Origin(int32 id, int* x, int* y) const;
    // Where the OS has the window itself, in SDL's window coordinates.
    bool OsOrigin(int32 id, int* x, int* y) const;

    LingeringWindows& Lingering() { return fLingering; }

private:
    struct Window
    {
        SDL_Window* window = nullptr;
        WindowTraits traits;
        // For window surfaces whose pixel format is not ours, and for high-density windows:
        // we compose here and blit or upload.
        SDL_Surface* scratch = nullptr;
        // High-density windows only: SDL 2.26's window surface has one pixel per window
        // coordinate there, which SDL would magnify, so frames go through a texture of the
        // window's size in device pixels instead.
        SDL_Renderer* renderer = nullptr;
        SDL_Texture* texture = nullptr;
        bool shown = false;
        // The left-top the desktop gave, in units; where windows can be placed, also the
        // one the OS reported last.
        BPoint place;
    };

    // Where the compositor places windows: presents the window once before SDL hides or
    // destroys it.
    void CommitBeforeHiding(int32 id);
    Window* Find(int32 id);
    const Window* Find(int32 id) const;
    void ApplyIcon(SDL_Window* window);
    void Repaint(int32 id);
    void PresentThroughTexture(int32 id, Window& window, const render::IntRect& area);
    static void ReleaseRenderer(Window& window);

    FrameStore& fFrames;
    const DeviceUnits& fUnits;
    const bool fPlaceWindows;
    std::map<int32, Window> fWindows;
    LingeringWindows fLingering;
    std::vector<IconImage> fIcons;
};

} // namespace BPrivate
