// FrameStore: copying dirty rectangles in, composing them out with the overlay above.
#include "FrameStore.h"

#include <cstring>

namespace BPrivate {

namespace {
render::Surface SurfaceOf(std::vector<uint32_t>& pixels, int width, int height)
{
    render::Surface surface;
    surface.bits = reinterpret_cast<uint8_t*>(pixels.data());
    surface.width = width;
    surface.height = height;
    surface.bytesPerRow = width * 4;
    return surface;
}

void CopyRows(const render::Surface& from, const render::Surface& to, const render::IntRect& r)
{
    size_t bytes = size_t(r.CountColumns()) * 4;
    for (int y = r.top; y <= r.bottom; y++) {
        std::memcpy(to.bits + size_t(y) * to.bytesPerRow + size_t(r.left) * 4,
                    from.bits + size_t(y) * from.bytesPerRow + size_t(r.left) * 4, bytes);
    }
}
} // namespace

render::IntRect FrameStore::Window::OverlayRect() const
{
    if (!hasOverlay)
        return {};
    return {overlayX, overlayY, overlayX + overlayWidth - 1, overlayY + overlayHeight - 1};
}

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
    window.width = 0;
    window.height = 0;
}

bool FrameStore::Store(int32 id, const render::Surface& frame, render::IntRect dirty)
{
    if (!frame.IsValid())
        return false;
    std::lock_guard<std::mutex> lock(fMutex);
    Window& window = fWindows[id];
    if (window.width != frame.width || window.height != frame.height) {
        window.width = frame.width;
        window.height = frame.height;
        if (!window.shared)
            window.front.assign(size_t(frame.width) * size_t(frame.height), 0xff000000u);
        dirty = frame.Bounds();
    }
    if (window.shared)
        return window.MarkDue(dirty);
    dirty = dirty.Intersect(frame.Bounds());
    if (dirty.IsEmpty())
        return false;
    CopyRows(frame, SurfaceOf(window.front, window.width, window.height), dirty);
    return window.MarkDue(dirty);
}

bool FrameStore::SetOverlay(int32 id, const render::Surface& image, int x, int y, render::Mode mode)
{
    if (!image.IsValid())
        return ClearOverlay(id);
    std::lock_guard<std::mutex> lock(fMutex);
    Window& window = fWindows[id];
    render::IntRect old = window.OverlayRect();
    window.overlay.resize(size_t(image.width) * size_t(image.height));
    render::Surface copy = SurfaceOf(window.overlay, image.width, image.height);
    CopyRows(image, copy, image.Bounds());
    window.hasOverlay = true;
    window.overlayWidth = image.width;
    window.overlayHeight = image.height;
    window.overlayX = x;
    window.overlayY = y;
    window.overlayMode = mode;
    return window.MarkDue(old.Union(window.OverlayRect()));
}

bool FrameStore::MoveOverlay(int32 id, int x, int y)
{
    std::lock_guard<std::mutex> lock(fMutex);
    auto it = fWindows.find(id);
    if (it == fWindows.end() || !it->second.hasOverlay)
        return false;
    Window& window = it->second;
    render::IntRect old = window.OverlayRect();
    window.overlayX = x;
    window.overlayY = y;
    return window.MarkDue(old.Union(window.OverlayRect()));
}

bool FrameStore::ClearOverlay(int32 id)
{
    std::lock_guard<std::mutex> lock(fMutex);
    auto it = fWindows.find(id);
    if (it == fWindows.end() || !it->second.hasOverlay)
        return false;
    Window& window = it->second;
    render::IntRect old = window.OverlayRect();
    window.hasOverlay = false;
    window.overlay.clear();
    window.overlay.shrink_to_fit();
    return window.MarkDue(old);
}

void FrameStore::Remove(int32 id)
{
    std::lock_guard<std::mutex> lock(fMutex);
    fWindows.erase(id);
}

render::IntRect FrameStore::TakeDue(int32 id)
{
    std::lock_guard<std::mutex> lock(fMutex);
    auto it = fWindows.find(id);
    if (it == fWindows.end())
        return {};
    render::IntRect due = it->second.due;
    it->second.due = {};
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
            area = area.Intersect({0, 0, shared->width - 1, shared->height - 1})
                       .Intersect(dst.Bounds());
            if (area.IsEmpty())
                return {};
            CopyRows(shared->Surface(), dst, area);
        }
        lock.lock();
        it = fWindows.find(id);
        if (it != fWindows.end())
            ComposeOverlay(it->second, area, dst);
        return area;
    }
    Window& window = it->second;
    render::Surface front = SurfaceOf(window.front, window.width, window.height);
    area = area.Intersect({0, 0, window.width - 1, window.height - 1}).Intersect(dst.Bounds());
    if (area.IsEmpty())
        return {};
    CopyRows(front, dst, area);
    ComposeOverlay(window, area, dst);
    return area;
}

void FrameStore::ComposeOverlay(Window& window, const render::IntRect& area,
                                const render::Surface& dst)
{
    if (window.hasOverlay) {
        render::Surface image =
            SurfaceOf(window.overlay, window.overlayWidth, window.overlayHeight);
        render::Painter painter(dst);
        painter.SetClip(area);
        painter.SetMode(window.overlayMode);
        painter.DrawImage(image, image.Bounds(), float(window.overlayX), float(window.overlayY));
    }
}

void FrameStore::FrameSize(int32 id, int* width, int* height)
{
    std::lock_guard<std::mutex> lock(fMutex);
    auto it = fWindows.find(id);
    *width = it == fWindows.end() ? 0 : it->second.width;
    *height = it == fWindows.end() ? 0 : it->second.height;
}

} // namespace BPrivate
