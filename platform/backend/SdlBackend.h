// SdlBackend: OS windows, input and presenting through SDL2's window surfaces.
#pragma once

#include <Backend.h>
#include <X11Icons.h>

#include <SDL.h>

#include <atomic>
#include <map>
#include <mutex>
#include <vector>

namespace BPrivate {

// We draw everything ourselves on the CPU, so frames go to the window surface with only the
// dirty rectangles updated, and framebuffer acceleration stays off: the accelerated path
// would load a software OpenGL stack on machines without a GPU for no gain. Every call but
// ScreenFrame and Wake runs on the main thread, as SDL wants.
class SdlBackend : public Backend
{
public:
    explicit SdlBackend(const SdlBackendOptions& options = {}) : fOptions(options) {}
    ~SdlBackend() override;

    bool Open(std::string* error) override;
    BRect ScreenFrame() const override;
    int Scale() const override { return fScale; }
    void Wake() override;
    void WaitForEvents(int timeoutMs) override;
    void PollEvents(EventSink& sink) override;

    void CreateWindow(int32 id, const WindowTraits& traits) override;
    void DestroyWindow(int32 id) override;
    void ShowWindow(int32 id, bool shown) override;
    void MoveWindow(int32 id, BPoint leftTop) override;
    void ResizeWindow(int32 id, int32 width, int32 height) override;
    void SetTitle(int32 id, const char* title) override;
    void RaiseWindow(int32 id) override;
    void SetIcon(const std::vector<render::Surface>& sizes) override;
    bool LendsPixels() const override { return true; }
    void Present(int32 id, FrameStore& frames, const render::IntRect& area) override;
    bool ShowErrorBox(const char* title, const char* text) override;
    bool CanPlaceWindows() const override { return fCanPlaceWindows; }

private:
    struct Window
    {
        SDL_Window* window = nullptr;
        WindowTraits traits;
        // For window surfaces whose pixel format is not ours: we compose here and blit.
        SDL_Surface* scratch = nullptr;
        bool shown = false;
        uint64 stamp = 0; // stacking: higher was shown or raised later
    };

    // A window asked to go while a button pressed over it is still held. X sends the release
    // to the window that took the press, and only while it exists; were it destroyed now,
    // the release would go past SDL, whose idea of the buttons would keep this one down and
    // swallow the next real press. So it stays mapped, out of the routing, until the release.
    struct Lingering
    {
        SDL_Window* window = nullptr;
        SDL_Surface* scratch = nullptr;
        bigtime_t deadline = 0;
    };

    bool InitVideo(std::string* error);
    // Destroys the lingering windows once no button is held, or their time is up (all: now).
    void ReapLingering(bool all);
    Window* Find(int32 id);
    int32 IdOf(Uint32 sdlWindowId);
    void Translate(const SDL_Event& event, EventSink& sink);
    void TranslateKey(const SDL_Event& event, EventSink& sink);
    void TranslateMouse(const SDL_Event& event, EventSink& sink);
    void TranslateWheel(const SDL_Event& event, EventSink& sink);
    void UpdateScreenFrame();
    // Between the display's pixels and the units above the backend.
    float ToUnits(int device) const;
    int ToDevice(float units) const;
    BPoint PointerInUnits(int x, int y) const;
    void ApplyIcon(SDL_Window* window);
    void Repaint(int32 id);
    // Keyboard focus, which we hand out ourselves: X sends keys only to the focused window,
    // and without a window manager nobody else sets it.
    int32 TopmostShown(bool modal);
    void Focus(int32 id, bool raise);
    void FocusTopmost();

    const SdlBackendOptions fOptions;
    bool fOpen = false;
    // Chosen in Open: the options, and never on Wayland.
    bool fCanPlaceWindows = true;
    // Device pixels per unit, chosen in Open.
    int fScale = 1;
    // On X the main thread waits on the display's connection and fWakeFd (an eventfd) itself,
    // and other threads wake it through that. SDL's own wake-up would make another thread
    // send an X event to a window the main thread may destroy meanwhile; the X error that
    // comes back names a window that is no longer there. Elsewhere SDL's wake-up event serves.
    int fXConnection = -1;
    int fWakeFd = -1;
    Uint32 fWakeEvent = 0;
    std::atomic<bool> fWakePending{false};
    bool fHaveStashed = false;
    SDL_Event fStashed{};

    // Where the pointer was at the last X pointer event, in screen coordinates. SDL's own x
    // and y are relative to whichever window it last took a position from: when an event
    // comes for another window (a press after a window was hidden under the pointer, a
    // release during a grab) SDL tags the old position with the new window, and it clamps
    // the position to the window when the pointer is outside it; added to the window's
    // origin either would put the pointer where it never was. On X we read the position off
    // the X events (the SDL_SYSWMEVENT of each comes just before the SDL events it makes).
    bool fPointerKnown = false;
    int fPointerX = 0;
    int fPointerY = 0;
    // The window that took the last press.
    int32 fPressedIn = 0;

    std::map<int32, Window> fWindows;
    std::vector<Lingering> fLingering;
    uint64 fNextStamp = 1;
    FrameStore* fFrames = nullptr;
    std::vector<IconImage> fIcons;

    // Text input comes apart from the key press; these tie the two together.
    int32 fLastKey = 0;
    bool fSuppressText = false;

    mutable std::mutex fScreenMutex;
    BRect fScreenFrame{0, 0, 1023, 767};
};

} // namespace BPrivate
