// SdlBackend: the display through SDL2: windows, input and presenting, tied together.
#pragma once

#include <Backend.h>
#include <DeviceUnits.h>

#include <SDL.h>

#include <atomic>
#include <memory>
#include <mutex>

namespace BPrivate {

class SdlInput;
class SdlWindows;
class X11Link;

// Framebuffer acceleration stays off where SDL allows it (X): the accelerated path would load
// a software OpenGL stack on machines without a GPU for no gain. Every call but ScreenFrame
// and Wake runs on the main thread, as SDL wants.
class SdlBackend : public Backend
{
public:
    explicit SdlBackend(FrameStore& frames, const SdlBackendOptions& options = {});
    ~SdlBackend() override;

    bool Open(std::string* error) override;
    BRect ScreenFrame() const override;
    BRect WorkArea() const override;
    int Scale() const override { return fUnits.scale; }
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
    void FocusWindow(int32 id) override;
    void SetModalFor(int32 id, int32 parent) override;
    void SetIcon(const std::vector<render::Surface>& sizes) override;
    bool LendsPixels() const override { return true; }
    void Present(int32 id, const render::IntRect& area) override;
    bool ShowErrorBox(const char* title, const char* text) override;
    bool CanPlaceWindows() const override { return fCanPlaceWindows; }
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;

private:
    bool InitVideo(std::string* error);
    // Starts SDL's video with one driver; Wayland only where SDL will not crash starting.
    bool InitDriver(const char* name, std::string* error);
    void Dispatch(const SDL_Event& event, EventSink& sink);
    void UpdateScreenFrame();

    FrameStore& fFrames;
    const SdlBackendOptions fOptions;
    bool fOpen = false;
    // Chosen in Open: the options, and never on Wayland.
    bool fCanPlaceWindows = true;
    // Chosen in Open; the output's scale is known on Wayland only (0 elsewhere).
    DeviceUnits fUnits;
    int fOutputScale = 0;
    // Made in Open; the windows go before SDL does.
    std::unique_ptr<X11Link> fX11;
    std::unique_ptr<SdlWindows> fWindows;
    std::unique_ptr<SdlInput> fInput;

    // Without X, SDL's own wake-up event serves.
    Uint32 fWakeEvent = 0;
    std::atomic<bool> fWakePending{false};
    bool fHaveStashed = false;
    SDL_Event fStashed{};

    mutable std::mutex fScreenMutex;
    BRect fScreenFrame{0, 0, 1023, 767};
    BRect fWorkArea{0, 0, 1023, 767};
};

} // namespace BPrivate
