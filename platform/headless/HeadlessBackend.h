// HeadlessBackend: a 1024 by 768 screen (in units) in memory, for tests; no OS window anywhere.
#pragma once

#include <Backend.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <vector>

namespace BPrivate {

struct SharedFrame;

// What UseHeadlessBackend() has the next application open.
std::unique_ptr<Backend> CreateHeadlessBackend(FrameStore& frames);
// The scale the next headless backend has (held to 1..4).
void SetHeadlessScale(int scale);
// Whether the next headless backend says windows can be placed (false: as on Wayland).
void SetHeadlessPlacesWindows(bool placeWindows);
// The screen and the work area of the next headless backend, in units (by default both
// 0, 0, 1023, 767).
void SetHeadlessScreen(BRect frame, BRect workArea);

// Injected input reaches the desktop as main-thread tasks (HeadlessTesting.cpp), so there are
// no OS events to poll. Each window's composed frame (what a screen would show) is kept here;
// windows that share their pixels draw straight into theirs.
class HeadlessBackend : public Backend
{
public:
    HeadlessBackend(FrameStore& frames, int scale, bool placeWindows = true,
                    BRect screen = BRect(0, 0, 1023, 767), BRect workArea = BRect(0, 0, 1023, 767))
        : fFrames(frames), fScale(scale), fPlaceWindows(placeWindows), fScreen(screen),
          fWorkArea(workArea)
    {
    }

    bool Open(std::string* error) override;
    BRect ScreenFrame() const override { return fScreen; }
    BRect WorkArea() const override { return fWorkArea; }
    int Scale() const override { return fScale; }
    void Wake() override;
    void WaitForEvents(int timeoutMs) override;
    void PollEvents(EventSink&) override {}

    void CreateWindow(int32 id, const WindowTraits& traits) override;
    void DestroyWindow(int32 id) override;
    void ShowWindow(int32, bool) override {}
    void MoveWindow(int32, BPoint) override {}
    void ResizeWindow(int32 id, int32 width, int32 height) override;
    void SetTitle(int32, const char*) override {}
    void RaiseWindow(int32 id) override { fRaised.store(id); }
    void FocusWindow(int32 id) override { fFocused.store(id); }
    void SetModalFor(int32, int32) override {}
    void SetIcon(const std::vector<render::Surface>&) override {}
    bool LendsPixels() const override { return true; }
    void Present(int32 id, const render::IntRect& area) override;
    bool ShowErrorBox(const char*, const char*) override { return false; }
    bool CanPlaceWindows() const override { return fPlaceWindows; }
    // No system to share with: the clipboard is this backend's own.
    std::string ClipboardText() override;
    void SetClipboardText(const std::string& text) override;

    // Any thread: the window the desktop last gave the keyboard to and last raised; 0 before.
    int32 FocusedWindow() const { return fFocused.load(); }
    int32 RaisedWindow() const { return fRaised.load(); }
    // Any thread; false outside the window.
    bool ReadPixel(int32 id, int32 x, int32 y, render::Color* color);
    // How many rectangles were presented and how many pixels they held, for tests of the
    // dirty-rectangle path.
    void PresentStats(int32 id, int64* presents, int64* pixels);

private:
    // The window's pixels are locked first, then ours, as everywhere; nothing when the
    // window keeps pixels of its own.
    std::unique_lock<std::mutex> LockLent(int32 id, std::shared_ptr<SharedFrame>* lent);

    struct Screen
    {
        int width = 0;
        int height = 0;
        std::vector<uint32_t> pixels;
        int64 presents = 0;
        int64 presentedPixels = 0;
    };

    FrameStore& fFrames;
    const int fScale;
    const bool fPlaceWindows;
    const BRect fScreen;
    const BRect fWorkArea;
    std::mutex fClipboardMutex;
    std::string fClipboard;
    std::atomic<int32> fFocused{0};
    std::atomic<int32> fRaised{0};
    std::mutex fWakeMutex;
    std::condition_variable fWakeCondition;
    bool fWoken = false;

    std::mutex fMutex;
    std::map<int32, Screen> fScreens;
};

} // namespace BPrivate
