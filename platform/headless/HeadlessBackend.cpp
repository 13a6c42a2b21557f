// HeadlessBackend: in-memory window frames, a wake flag, and pixel reads for tests.
#include "HeadlessBackend.h"

#include <FrameStore.h>

#include <algorithm>
#include <chrono>

namespace BPrivate {

namespace {
// These settings are copied into a backend as it is made, so a change here reaches the next one
// and leaves an open one as it is.
std::atomic<int> sScale{1};
std::atomic<bool> sPlaceWindows{true};
// Guards both rectangles together, so a backend cannot be made with the new screen and the old
// work area.
std::mutex sScreenMutex;
BRect sScreen(0, 0, 1023, 767);
BRect sWorkArea(0, 0, 1023, 767);
} // namespace

void SetHeadlessScale(int scale)
{
    // Out-of-range scales are pulled in rather than refused: 0 becomes 1 and 9 becomes 4.
    sScale.store(std::clamp(scale, 1, 4));
}

void SetHeadlessPlacesWindows(bool placeWindows)
{
    sPlaceWindows.store(placeWindows);
}

void SetHeadlessScreen(BRect frame, BRect workArea)
{
    std::lock_guard<std::mutex> lock(sScreenMutex);
    sScreen = frame;
    sWorkArea = workArea;
}

std::unique_ptr<Backend> CreateHeadlessBackend(FrameStore& frames)
{
    std::lock_guard<std::mutex> lock(sScreenMutex);
    return std::make_unique<HeadlessBackend>(frames, sScale.load(), sPlaceWindows.load(), sScreen,
                                             sWorkArea);
}

bool HeadlessBackend::Open(std::string*)
{
    return true;
}

std::string HeadlessBackend::ClipboardText()
{
    std::lock_guard<std::mutex> lock(fClipboardMutex);
    return fClipboard;
}

void HeadlessBackend::SetClipboardText(const std::string& text)
{
    std::lock_guard<std::mutex> lock(fClipboardMutex);
    fClipboard = text;
}

void HeadlessBackend::Wake()
{
    {
        // The flag changes under the mutex, so a waiter that has just found it false cannot miss
        // the notification before it sleeps.
        std::lock_guard<std::mutex> lock(fWakeMutex);
        fWoken = true;
    }
    // Outside the lock, so the woken thread does not wait at once for this one to let go.
    fWakeCondition.notify_one();
}

void HeadlessBackend::WaitForEvents(int timeoutMs)
{
    std::unique_lock<std::mutex> lock(fWakeMutex);
    // A wake that came before the wait ends it at once, because the flag is tested first. Several
    // wakes before one wait count as one, as the flag is cleared below.
    fWakeCondition.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return fWoken; });
    fWoken = false;
}

void HeadlessBackend::CreateWindow(int32 id, const WindowTraits& traits)
{
    // A BRect's edges are inclusive, so its Width() is one less than the units it covers: 0 to 99
    // gives 99, and the window is 100 wide.
    ResizeWindow(id, int32(traits.frame.Width()) + 1, int32(traits.frame.Height()) + 1);
}

void HeadlessBackend::DestroyWindow(int32 id)
{
    std::lock_guard<std::mutex> lock(fMutex);
    fScreens.erase(id);
}

void HeadlessBackend::ResizeWindow(int32 id, int32 width, int32 height)
{
    // Units become device pixels here, with at least one unit a side: a width of 0 at scale 2
    // gives 2 pixels, so a screen's buffer is not empty.
    width = std::max(width, int32(1)) * fScale;
    height = std::max(height, int32(1)) * fScale;
    std::lock_guard<std::mutex> lock(fMutex);
    // An unknown id gets a new 0 by 0 Screen, which is how CreateWindow makes one; it differs from
    // the size asked for, so its pixels are always allocated below.
    Screen& screen = fScreens[id];
    if (screen.width == width && screen.height == height)
        return;
    // What was on screen stays where it fits, as a real window shows until its next frame.
    std::vector<uint32_t> pixels(size_t(width) * size_t(height), 0xff000000u);
    // Going from 4 by 3 to 6 by 2 copies two rows of four pixels; columns 4 and 5 stay opaque
    // black. A new screen has no rows to copy.
    for (int y = 0; y < std::min(height, screen.height); y++) {
        std::copy_n(screen.pixels.begin() + ptrdiff_t(y) * screen.width,
                    std::min(width, screen.width), pixels.begin() + ptrdiff_t(y) * width);
    }
    // Pixels and size change under one lock, so that readers never index the buffer with the wrong
    // width. The present counters carry on across a resize.
    screen.pixels.swap(pixels);
    screen.width = width;
    screen.height = height;
}

std::unique_lock<std::mutex> HeadlessBackend::LockLent(int32 id, std::shared_ptr<SharedFrame>* lent)
{
    *lent = fFrames.Lendable(id);
    // The caller's shared pointer keeps the mutex alive, so it must be declared before the
    // returned lock, which is then released first.
    return *lent ? std::unique_lock<std::mutex>((*lent)->mutex) : std::unique_lock<std::mutex>();
}

void HeadlessBackend::Present(int32 id, const render::IntRect& area)
{
    FrameStore& frames = fFrames;
    // A window's screen is lent to it: it draws there itself, and a present only puts the
    // drag picture in.
    std::shared_ptr<SharedFrame> lent;
    std::unique_lock<std::mutex> pixels = LockLent(id, &lent);
    std::lock_guard<std::mutex> lock(fMutex);
    auto it = fScreens.find(id);
    // Looked up without creating, so a present for a destroyed window does not bring its screen
    // back.
    if (it == fScreens.end())
        return;
    Screen& screen = it->second;
    // The surface draws straight into the screen's pixels; fMutex stays held so that a resize
    // cannot swap them away meanwhile.
    render::Surface surface =
        render::Surface::Over(screen.pixels.data(), screen.width, screen.height);
    render::IntRect done =
        lent ? frames.ComposeLent(id, *lent, area, surface) : frames.Compose(id, area, surface);
    // Counts what was really composed, not what was asked for: 10 columns by 5 rows add one
    // present and 50 pixels, an empty result nothing.
    if (!done.IsEmpty()) {
        screen.presents++;
        screen.presentedPixels += int64(done.CountColumns()) * done.CountRows();
    }
}

bool HeadlessBackend::ReadPixel(int32 id, int32 x, int32 y, render::Color* color)
{
    // A window may be drawing into its screen.
    std::shared_ptr<SharedFrame> lent;
    std::unique_lock<std::mutex> pixels = LockLent(id, &lent);
    std::lock_guard<std::mutex> lock(fMutex);
    auto it = fScreens.find(id);
    // The coordinates are device pixels, not units. On false the caller's color is left as it was.
    if (it == fScreens.end() || x < 0 || y < 0 || x >= it->second.width || y >= it->second.height)
        return false;
    *color = render::UnpackPixel(it->second.pixels[size_t(y) * it->second.width + size_t(x)]);
    return true;
}

void HeadlessBackend::PresentStats(int32 id, int64* presents, int64* pixels)
{
    std::lock_guard<std::mutex> lock(fMutex);
    auto it = fScreens.find(id);
    *presents = it == fScreens.end() ? 0 : it->second.presents;
    *pixels = it == fScreens.end() ? 0 : it->second.presentedPixels;
}

} // namespace BPrivate
