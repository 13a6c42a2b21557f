// SdlBackend: SDL's video started and the backend's parts tied together: the windows, the
// input, the X link, the wake-up, the screen and the error box.
#include "SdlBackend.h"

#include "SdlInput.h"
#include "SdlWindows.h"
#include "WaylandProbe.h"
#include "X11Errors.h"
#include "X11Link.h"
#include <DisplayScale.h>

#include <OS.h>

#include <cstdio>
#include <cstdlib>

namespace BPrivate {

std::unique_ptr<Backend> CreateSdlBackend(FrameStore& frames, const SdlBackendOptions& options)
{
    return std::make_unique<SdlBackend>(frames, options);
}

void UseDesktopId(const char* id)
{
    // SDL takes both when its video starts; a value the user set is SDL's own switch.
    setenv("SDL_VIDEO_X11_WMCLASS", id, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", id, 0);
}

SdlBackend::SdlBackend(FrameStore& frames, const SdlBackendOptions& options)
    : fFrames(frames), fOptions(options)
{
}

SdlBackend::~SdlBackend()
{
    if (!fOpen)
        return;
    fInput.reset();
    fWindows.reset();
    SettleX11Errors();
    fX11.reset();
    SDL_Quit();
}

bool SdlBackend::Open(std::string* error)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SIGINT and SIGTERM are the application's: they become a quit request, not SDL_QUIT.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A click on a window that is not focused still reaches it, as on the old desktop.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SDL asks compositors to stop compositing while its windows are shown, which suits a
    // full-screen game; for a desktop window it only makes some desktops flicker.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!InitVideo(error))
        return false;
    fOpen = true;
    const bool x11 = SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0;
    const bool wayland = SDL_strcmp(SDL_GetCurrentVideoDriver(), "wayland") == 0;
    // Without acceleration SDL's Wayland driver has no window surface at all.
    if (wayland)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "1");
    fCanPlaceWindows = fOptions.placeWindows && !wayland;
    fWakeEvent = SDL_RegisterEvents(1);
    fX11 = X11Link::Attach();
    {
        // Chosen once: a change of scale while the game runs is not followed.
        std::string dpi = x11 ? ReadXftDpi() : std::string();
        fUnits.scale =
            ChooseDisplayScale(SDL_getenv("GDK_SCALE"), dpi.empty() ? nullptr : dpi.c_str(),
                               wayland ? fOutputScale : 0);
        if (wayland)
            fUnits.windowScale = ChooseWindowScale(fUnits.scale, fOutputScale);
    }
    fWindows = std::make_unique<SdlWindows>(fFrames, fUnits, fCanPlaceWindows);
    fInput = std::make_unique<SdlInput>(*fWindows, fUnits, fX11.get(), fCanPlaceWindows);
    UpdateScreenFrame();
    SDL_StartTextInput();
    return true;
}

bool SdlBackend::InitDriver(const char* name, std::string* error)
{
    if (SDL_strcmp(name, "wayland") == 0) {
        WaylandProbe probe;
        if (!ProbeWayland(&probe, error))
            return false;
        if (!probe.seat) {
            *error = "the Wayland compositor offers no seat (no keyboard or pointer)";
            return false;
        }
        fOutputScale = probe.outputScale;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
        return true;
    *error = SDL_GetError();
    return false;
}

bool SdlBackend::InitVideo(std::string* error)
{
    if (SDL_Init(0) != 0) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    // SDL_VIDEODRIVER is SDL's own switch for people who know what they ask for.
    if (const char* asked = SDL_getenv("SDL_VIDEODRIVER")) {
        std::string reason;
        if (InitDriver(asked, &reason))
            return true;
        if (error)
            *error = reason;
        SDL_Quit();
        return false;
    }
    // Left to itself SDL falls back to its offscreen driver when no display is there, and
    // the program would run with no window anyone can see. Only drivers that show windows.
    std::string reasons;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); i++) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || SDL_strcmp(name, "offscreen") == 0 || SDL_strcmp(name, "dummy") == 0 ||
            SDL_strcmp(name, "evdev") == 0)
            continue;
        // Without a runtime folder there is no compositor to reach, and libwayland would
        // print its own complaint on top of ours.
        if (SDL_strcmp(name, "wayland") == 0 && !SDL_getenv("XDG_RUNTIME_DIR"))
            continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
        std::string reason;
        if (InitDriver(name, &reason))
            return true;
        if (!reasons.empty())
            reasons += "; ";
        reasons += reason;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    if (error)
        *error = reasons.empty() ? std::string("no video driver") : reasons;
    SDL_Quit();
    return false;
}

void SdlBackend::UpdateScreenFrame()
{
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0)
        return;
    // On X SDL reads the work area the window manager publishes; elsewhere it is the output.
    SDL_Rect usable;
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0)
        usable = bounds;
    auto units = [this](const SDL_Rect& rect) {
        return BRect(fUnits.WindowToUnits(rect.x), fUnits.WindowToUnits(rect.y),
                     fUnits.WindowToUnits(rect.x + rect.w) - 1,
                     fUnits.WindowToUnits(rect.y + rect.h) - 1);
    };
    std::lock_guard<std::mutex> lock(fScreenMutex);
    fScreenFrame = units(bounds);
    fWorkArea = units(usable);
}

BRect SdlBackend::ScreenFrame() const
{
    std::lock_guard<std::mutex> lock(fScreenMutex);
    return fScreenFrame;
}

BRect SdlBackend::WorkArea() const
{
    std::lock_guard<std::mutex> lock(fScreenMutex);
    return fWorkArea;
}

void SdlBackend::Wake()
{
    // One wake event in the queue is enough; more would only flood it.
    if (fWakePending.exchange(true))
        return;
    if (fX11) {
        fX11->Wake();
        return;
    }
    SDL_Event event{};
    event.type = fWakeEvent;
    SDL_PushEvent(&event);
}

void SdlBackend::WaitForEvents(int timeoutMs)
{
    if (fHaveStashed)
        return;
    // Wake up in time to let a lingering window go should its release never come.
    timeoutMs = fWindows->Lingering().Timeout(timeoutMs);
    if (fX11)
        fHaveStashed = fX11->Wait(timeoutMs, &fStashed);
    else if (SDL_WaitEventTimeout(&fStashed, timeoutMs))
        fHaveStashed = true;
}

void SdlBackend::PollEvents(EventSink& sink)
{
    if (fX11) {
        // Drained before the flag is cleared: a Wake that finds the flag still set came
        // before this point, so what it announced is handled in this round.
        fX11->DrainWake();
        fWakePending.store(false);
    }
    if (fHaveStashed) {
        fHaveStashed = false;
        Dispatch(fStashed, sink);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Dispatch(event, sink);
    if (fX11)
        ReportHeldX11Errors();
    fWindows->Lingering().Reap(false);
}

void SdlBackend::Dispatch(const SDL_Event& event, EventSink& sink)
{
    if (event.type == fWakeEvent) {
        fWakePending.store(false);
        return;
    }
    switch (event.type) {
    case SDL_WINDOWEVENT:
        fWindows->Translate(event, sink);
        return;
    case SDL_DISPLAYEVENT:
        UpdateScreenFrame();
        return;
    case SDL_SYSWMEVENT: {
        unsigned long destroyed = 0;
        if (fX11 && X11DestroyedWindow(event, &destroyed))
            fWindows->DestroyedByDisplay(destroyed, sink);
        if (fX11)
            fX11->Note(event);
        return;
    }
    default:
        // SDL_QUIT comes when the last window closes; the close itself was already handled.
        fInput->Translate(event, sink);
        return;
    }
}

void SdlBackend::CreateWindow(int32 id, const WindowTraits& traits)
{
    fWindows->Create(id, traits);
}

void SdlBackend::DestroyWindow(int32 id)
{
    fWindows->Destroy(id);
}

void SdlBackend::ShowWindow(int32 id, bool shown)
{
    fWindows->Show(id, shown);
}

void SdlBackend::MoveWindow(int32 id, BPoint leftTop)
{
    fWindows->Move(id, leftTop);
}

void SdlBackend::ResizeWindow(int32 id, int32 width, int32 height)
{
    fWindows->Resize(id, width, height);
}

void SdlBackend::SetTitle(int32 id, const char* title)
{
    fWindows->SetTitle(id, title);
}

void SdlBackend::RaiseWindow(int32 id)
{
    fWindows->Raise(id);
}

void SdlBackend::FocusWindow(int32 id)
{
    fWindows->Focus(id);
}

void SdlBackend::SetModalFor(int32 id, int32 parent)
{
    fWindows->SetModalFor(id, parent);
}

void SdlBackend::SetIcon(const std::vector<render::Surface>& sizes)
{
    fWindows->SetIcon(sizes);
}

void SdlBackend::Present(int32 id, const render::IntRect& area)
{
    fWindows->Present(id, area);
}

bool SdlBackend::ShowErrorBox(const char* title, const char* text)
{
    if (!fOpen)
        return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr) == 0;
}

std::string SdlBackend::ClipboardText()
{
    if (!fOpen || !SDL_HasClipboardText())
        return std::string();
    char* text = SDL_GetClipboardText();
    std::string result = text ? text : "";
    SDL_free(text);
    return result;
}

void SdlBackend::SetClipboardText(const std::string& text)
{
    // On X the clipboard is served by the program that set it: it empties when we quit,
    // unless a clipboard manager has taken a copy.
    if (fOpen)
        SDL_SetClipboardText(text.c_str());
}

} // namespace BPrivate
