// FrameStore: copying dirty rectangles in, composing them out with the overlays above.
#include "FrameStore.h"

#include <algorithm>
#include <cstring>

namespace BPrivate {

namespace {
// Wraps the vector's pixels without copying them; the surface is good only until the vector is
// resized or freed.
render::Surface SurfaceOf(std::vector<uint32_t>& pixels, int width, int height)
{
    return render::Surface::Over(pixels.data(), width, height);
}

// Copies r between the same coordinates of both surfaces, right and bottom included. Nothing is
// clipped here, so r must already lie inside both. The row strides may differ.
void CopyRows(const render::Surface& from, const render::Surface& to, const render::IntRect& r)
{
    size_t bytes = size_t(r.CountColumns()) * 4;
    for (int y = r.top; y <= r.bottom; y++) {
        std::memcpy(to.bits + size_t(y) * to.bytesPerRow + size_t(r.left) * 4,
                    from.bits + size_t(y) * from.bytesPerRow + size_t(r.left) * 4, bytes);
    }
}
} // namespace

// Gives the frame a buffer of its own with tightly packed rows: 3 by 2 pixels make 6 entries and
// 12 bytes per row. bits points into own, so own must not be resized without setting bits again.
void SharedFrame::MakeOwn(int w, int h)
{
    own.assign(size_t(w) * size_t(h), 0xff000000u);
    bits = reinterpret_cast<uint8_t*>(own.data());
    width = w;
    height = h;
    bytesPerRow = w * 4;
}

// Points the frame at the display's pixels and returns whether it now uses them. A display of 800
// by 600 for a wanted 640 by 480 lends 640 by 480, still with the display's own row stride.
bool SharedFrame::Lend(const render::Surface& display)
{
    // A display larger than the window (a window manager's doing) lends its top-left part; a
    // smaller one what it has, the rest of the window being clipped away.
    int w = std::min(display.width, wantWidth);
    int h = std::min(display.height, wantHeight);
    if (!display.IsValid() || w <= 0 || h <= 0) {
        Revoke();
        return false;
    }
    // The same pixels for the same request: what the window drew is still there, so lost and wake
    // stay as they are. The asked size is compared too, since a 600 wide display lends 600 whether
    // 640 or 700 was wanted.
    if (lent && bits == display.bits && bytesPerRow == display.bytesPerRow && width == w &&
        height == h && askedWidth == wantWidth && askedHeight == wantHeight)
        return true;
    bits = display.bits;
    width = w;
    height = h;
    bytesPerRow = display.bytesPerRow;
    askedWidth = wantWidth;
    askedHeight = wantHeight;
    // bits no longer points into own, so the buffer can be freed.
    own.clear();
    own.shrink_to_fit();
    lent = true;
    lost = true;
    wake = true;
    // The saved pixels came from the earlier buffer; Lift must not write them into this one.
    stamped = {};
    return true;
}

// Takes lent pixels away and leaves the frame without any until it is lent or makes some. A frame
// with its own buffer is left alone.
void SharedFrame::Revoke()
{
    if (!lent)
        return;
    bits = nullptr;
    width = height = bytesPerRow = 0;
    lent = false;
    lost = true;
    wake = true;
    stamped = {};
}

// Turns lending off for this frame: Lendable then returns null. wake is set here as well because
// Revoke does nothing for a frame that was not lent.
void SharedFrame::Refuse()
{
    Revoke();
    refused = true;
    wake = true;
}

// Undoes the last Stamp by writing the saved pixels back over the overlays, and returns the area
// restored so that the caller can present it. Empty when nothing is stamped.
render::IntRect SharedFrame::Lift()
{
    render::IntRect area = stamped;
    if (area.IsEmpty())
        return {};
    size_t columns = size_t(area.CountColumns());
    for (int y = area.top; y <= area.bottom; y++) {
        std::memcpy(bits + size_t(y) * bytesPerRow + size_t(area.left) * 4,
                    under.data() + size_t(y - area.top) * columns, columns * 4);
    }
    stamped = {};
    return area;
}

// Saves the window's pixels in area before overlays are drawn over them. The copy is packed: with
// area.top 10 and 5 columns, row 12 starts at entry 10. Only one area is remembered, so an earlier
// stamp must be lifted first.
void SharedFrame::Stamp(const render::IntRect& area)
{
    size_t columns = size_t(area.CountColumns());
    under.resize(columns * size_t(area.CountRows()));
    for (int y = area.top; y <= area.bottom; y++) {
        std::memcpy(under.data() + size_t(y - area.top) * columns,
                    bits + size_t(y) * bytesPerRow + size_t(area.left) * 4, columns * 4);
    }
    stamped = area;
}

// One rectangle around all overlays, so it can include pixels between them that no overlay covers.
render::IntRect FrameStore::Window::OverlayRect() const
{
    render::IntRect area;
    for (const auto& [layer, overlay] : overlays)
        area = area.Union(overlay.Rect());
    return area;
}

// Adds area to what waits to be presented. True only for the first addition since TakeDue, so a
// caller can schedule one present for many changes. A window of size 0 by 0 clips everything away
// and gives false.
bool FrameStore::Window::MarkDue(render::IntRect area)
{
    area = area.Intersect({0, 0, width - 1, height - 1});
    if (area.IsEmpty())
        return false;
    due = due.Union(area);
    bool first = !queued;
    queued = true;
    return first;
}

void FrameStore::Share(int32 id, std::shared_ptr<SharedFrame> frame)
{
    std::lock_guard<std::mutex> lock(fMutex);
    Window& window = fWindows[id];
    window.shared = std::move(frame);
    window.front.clear();
    window.front.shrink_to_fit();
    // The size is unknown until Request or Store sets it; until then MarkDue drops every area.
    window.width = 0;
    window.height = 0;
}

bool FrameStore::Store(int32 id, const render::Surface& frame, render::IntRect dirty)
{
    if (!frame.IsValid())
        return false;
    std::lock_guard<std::mutex> lock(fMutex);
    Window& window = fWindows[id];
    // A resized front buffer holds nothing of the old picture, so the whole frame counts as dirty
    // whatever the caller passed.
    if (window.width != frame.width || window.height != frame.height) {
        window.width = frame.width;
        window.height = frame.height;
        if (!window.shared)
            window.front.assign(size_t(frame.width) * size_t(frame.height), 0xff000000u);
        dirty = frame.Bounds();
    }
    // A shared frame already holds the pixels, so there is nothing to copy.
    if (window.shared)
        return window.MarkDue(dirty);
    dirty = dirty.Intersect(frame.Bounds());
    if (dirty.IsEmpty())
        return false;
    CopyRows(frame, SurfaceOf(window.front, window.width, window.height), dirty);
    return window.MarkDue(dirty);
}

bool FrameStore::SetOverlay(int32 id, int32 layer, const render::Surface& image, int x, int y,
                            render::Mode mode)
{
    // Done before locking, since ClearOverlay takes the same non-recursive mutex.
    if (!image.IsValid())
        return ClearOverlay(id, layer);
    std::lock_guard<std::mutex> lock(fMutex);
    Window& window = fWindows[id];
    Overlay& overlay = window.overlays[layer];
    // A layer just created by the lookup above has no pixels and so no old place to redraw.
    render::IntRect old = overlay.pixels.empty() ? render::IntRect() : overlay.Rect();
    overlay.pixels.resize(size_t(image.width) * size_t(image.height));
    CopyRows(image, SurfaceOf(overlay.pixels, image.width, image.height), image.Bounds());
    overlay.width = image.width;
    overlay.height = image.height;
    overlay.x = x;
    overlay.y = y;
    overlay.mode = mode;
    // Both the old and the new place are due, or a moved or shrunken overlay would leave its
    // former pixels on screen.
    return window.MarkDue(old.Union(overlay.Rect()));
}

// fMutex must be held, and the pointer used only while it is. Unlike fWindows[id], the lookup
// never creates a window or a layer.
FrameStore::Window* FrameStore::WindowWithOverlayLocked(int32 id, int32 layer)
{
    auto it = fWindows.find(id);
    return it != fWindows.end() && it->second.overlays.count(layer) != 0 ? &it->second : nullptr;
}

bool FrameStore::MoveOverlay(int32 id, int32 layer, int x, int y)
{
    std::lock_guard<std::mutex> lock(fMutex);
    Window* window = WindowWithOverlayLocked(id, layer);
    if (!window)
        return false;
    Overlay& overlay = window->overlays[layer];
    render::IntRect old = overlay.Rect();
    overlay.x = x;
    overlay.y = y;
    return window->MarkDue(old.Union(overlay.Rect()));
}

bool FrameStore::ClearOverlay(int32 id, int32 layer)
{
    std::lock_guard<std::mutex> lock(fMutex);
    Window* window = WindowWithOverlayLocked(id, layer);
    if (!window)
        return false;
    render::IntRect gone = window->overlays[layer].Rect();
    window->overlays.erase(layer);
    return window->MarkDue(gone);
}

// The frame is taken out under fMutex and revoked under its own mutex afterwards. ComposeLent
// takes fMutex while working on a frame, so waiting for a frame's mutex with fMutex held could
// deadlock.
void FrameStore::Remove(int32 id)
{
    std::shared_ptr<SharedFrame> shared;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        auto it = fWindows.find(id);
        if (it == fWindows.end())
            return;
        shared = std::move(it->second.shared);
        fWindows.erase(it);
    }
    // The display's pixels go with the window: nothing may draw into them after this.
    if (shared) {
        std::lock_guard<std::mutex> pixels(shared->mutex);
        shared->Revoke();
    }
}

std::shared_ptr<SharedFrame> FrameStore::Lendable(int32 id)
{
    std::lock_guard<std::mutex> lock(fMutex);
    auto it = fWindows.find(id);
    if (it == fWindows.end() || !it->second.shared)
        return nullptr;
    // Only the main thread changes refused, and only it asks here.
    const std::shared_ptr<SharedFrame>& shared = it->second.shared;
    return shared->lendable && !shared->refused ? shared : nullptr;
}

// Puts the overlays straight into the lent pixels and returns the area to present. frame.mutex is
// not taken here, so the caller must hold it.
render::IntRect FrameStore::ComposeLent(int32 id, SharedFrame& frame, render::IntRect area,
                                        const render::Surface& pixels)
{
    if (!frame.Lend(pixels) || frame.lost)
        return {}; // nothing drawn into them yet; the window is told and presents them
    render::IntRect bounds = frame.Surface().Bounds();
    // The old overlays are lifted before the new ones are stamped; otherwise Stamp would save
    // overlay pixels as the window's own. When an overlay moves, the result covers the place it
    // left and the place it now takes.
    area = area.Intersect(bounds).Union(frame.Lift());
    std::lock_guard<std::mutex> lock(fMutex);
    auto it = fWindows.find(id);
    if (it != fWindows.end() && !it->second.overlays.empty()) {
        render::IntRect covered = it->second.OverlayRect().Intersect(bounds);
        if (!covered.IsEmpty()) {
            // All overlays are redrawn, not just those touching area, because Lift removed them
            // all.
            frame.Stamp(covered);
            ComposeOverlay(it->second, covered, frame.Surface());
            area = area.Union(covered);
        }
    }
    return area;
}

// Records the size and marks the whole window due without any pixels being handed over.
bool FrameStore::Request(int32 id, int width, int height)
{
    std::lock_guard<std::mutex> lock(fMutex);
    Window& window = fWindows[id];
    window.width = width;
    window.height = height;
    return window.MarkDue({0, 0, width - 1, height - 1});
}

void FrameStore::Revoke(int32 id)
{
    std::shared_ptr<SharedFrame> shared = Lendable(id);
    if (!shared)
        return;
    std::lock_guard<std::mutex> pixels(shared->mutex);
    shared->Revoke();
}

void FrameStore::WakeIfLent(int32 id)
{
    std::shared_ptr<SharedFrame> shared;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        auto it = fWindows.find(id);
        if (it == fWindows.end() || !it->second.shared)
            return;
        shared = it->second.shared;
    }
    // The hook is copied and called after both mutexes are released, so it may call back into the
    // store.
    std::function<void()> wake;
    {
        std::lock_guard<std::mutex> pixels(shared->mutex);
        if (!shared->wake)
            return;
        // Cleared under the frame's mutex, so each change wakes the window once.
        shared->wake = false;
        wake = shared->wakeWindow;
    }
    if (wake)
        wake();
}

render::IntRect FrameStore::TakeDue(int32 id)
{
    std::lock_guard<std::mutex> lock(fMutex);
    auto it = fWindows.find(id);
    if (it == fWindows.end())
        return {};
    render::IntRect due = it->second.due;
    it->second.due = {};
    // Reset together with due under one lock: the next change makes MarkDue return true again and
    // none is lost in between.
    it->second.queued = false;
    return due;
}

render::IntRect FrameStore::Compose(int32 id, render::IntRect area, const render::Surface& dst)
{
    if (!dst.IsValid())
        return {};
    std::unique_lock<std::mutex> lock(fMutex);
    auto it = fWindows.find(id);
    if (it == fWindows.end())
        return {};
    if (std::shared_ptr<SharedFrame> shared = it->second.shared) {
        // Never both locks at once: the window's thread may be drawing, and it calls in here
        // only after letting go of its pixels.
        lock.unlock();
        {
            std::lock_guard<std::mutex> pixels(shared->mutex);
            // A display that composes rather than lends: the window makes its own pixels.
            if (shared->lendable && !shared->refused)
                shared->Refuse();
            area = area.Intersect({0, 0, shared->width - 1, shared->height - 1})
                       .Intersect(dst.Bounds());
            if (area.IsEmpty() || shared->bits == nullptr)
                return {};
            CopyRows(shared->Surface(), dst, area);
        }
        lock.lock();
        // The window may have been removed while fMutex was free, so the old iterator cannot be
        // used. The copied pixels are still returned, then without overlays.
        it = fWindows.find(id);
        if (it != fWindows.end())
            ComposeOverlay(it->second, area, dst);
        return area;
    }
    Window& window = it->second;
    render::Surface front = SurfaceOf(window.front, window.width, window.height);
    // Clipped to both the window and dst, as CopyRows checks no bounds.
    area = area.Intersect({0, 0, window.width - 1, window.height - 1}).Intersect(dst.Bounds());
    if (area.IsEmpty())
        return {};
    CopyRows(front, dst, area);
    ComposeOverlay(window, area, dst);
    return area;
}

// Draws the overlays that touch area, later layers over earlier ones. Each image is placed whole
// and the clip keeps it inside area, so pixels outside stay as they were. fMutex must be held.
void FrameStore::ComposeOverlay(Window& window, const render::IntRect& area,
                                const render::Surface& dst)
{
    for (auto& [layer, overlay] : window.overlays) {
        if (overlay.Rect().Intersect(area).IsEmpty())
            continue;
        render::Surface image = SurfaceOf(overlay.pixels, overlay.width, overlay.height);
        render::Painter painter(dst);
        painter.SetClip(area);
        painter.SetMode(overlay.mode);
        painter.DrawImage(image, image.Bounds(), float(overlay.x), float(overlay.y));
    }
}

// One rectangle per overlay, not clipped to the window; empty for an unknown window.
std::vector<render::IntRect> FrameStore::OverlayRects(int32 id)
{
    std::lock_guard<std::mutex> lock(fMutex);
    std::vector<render::IntRect> rects;
    auto it = fWindows.find(id);
    if (it != fWindows.end()) {
        for (const auto& [layer, overlay] : it->second.overlays)
            rects.push_back(overlay.Rect());
    }
    return rects;
}

// An unknown window gives 0 by 0. Both pointers must be valid.
void FrameStore::FrameSize(int32 id, int* width, int* height)
{
    std::lock_guard<std::mutex> lock(fMutex);
    auto it = fWindows.find(id);
    *width = it == fWindows.end() ? 0 : it->second.width;
    *height = it == fWindows.end() ? 0 : it->second.height;
}

} // namespace BPrivate
