// FrameStore: the display's own copy of every window's pixels, the drag overlays, and what is due.
#pragma once

#include <Painter.h>
#include <Surface.h>
#include <SupportDefs.h>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace BPrivate {

// A window's own pixels, shared with the display so that finished frames need no copy: the
// window's thread holds mutex while it draws into them or resizes them, the main thread while
// it composes from them. Nobody holds mutex while calling into the FrameStore.
struct SharedFrame
{
    std::mutex mutex;
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;

    render::Surface Surface()
    {
        return {reinterpret_cast<uint8_t*>(pixels.data()), width, height, width * 4};
    }
};

// Window threads store finished frames here and go on drawing; the main thread composes the
// front copy and the overlay onto the screen. One mutex guards the table; each call holds it
// only for the copy of one rectangle. A window that shares its pixels (Share) has no front
// copy: the main thread composes straight from them, under their own mutex.
class FrameStore
{
public:
    // From now on the window's frames are frame's pixels: Store only marks their dirty part
    // due, and Compose reads them under frame->mutex.
    void Share(int32 id, std::shared_ptr<SharedFrame> frame);
    // Copies dirty (clipped to the frame) into the window's front copy. A frame of a new size
    // replaces the front copy whole. Returns true when the window had nothing due before, so
    // the caller must ask the main thread to present. For a window that shares its pixels,
    // frame must be them (taken by their owner, who alone changes their size) and nothing is
    // copied.
    bool Store(int32 id, const render::Surface& frame, render::IntRect dirty);
    // The same contract for overlay changes; the due area is the union of the old and the new
    // overlay rectangle.
    bool SetOverlay(int32 id, const render::Surface& image, int x, int y, render::Mode mode);
    bool MoveOverlay(int32 id, int x, int y);
    bool ClearOverlay(int32 id);
    void Remove(int32 id);

    // The area due for the window, now no longer due; empty when nothing is.
    render::IntRect TakeDue(int32 id);
    // Composes area of the window (front copy, then the overlay above it) onto dst at the same
    // coordinates. Returns the part really composed, clipped to both.
    render::IntRect Compose(int32 id, render::IntRect area, const render::Surface& dst);
    // The size of the window's front copy (0 by 0 before its first frame).
    void FrameSize(int32 id, int* width, int* height);

private:
    struct Window
    {
        std::shared_ptr<SharedFrame> shared;
        std::vector<uint32_t> front;
        int width = 0;
        int height = 0;
        render::IntRect due;
        bool queued = false;
        bool hasOverlay = false;
        std::vector<uint32_t> overlay;
        int overlayWidth = 0;
        int overlayHeight = 0;
        int overlayX = 0;
        int overlayY = 0;
        render::Mode overlayMode = render::Mode::Copy;

        render::IntRect OverlayRect() const;
        bool MarkDue(render::IntRect area);
    };

    // Draws the window's overlay over area of dst; needs fMutex held.
    static void ComposeOverlay(Window& window, const render::IntRect& area,
                               const render::Surface& dst);

    std::mutex fMutex;
    std::map<int32, Window> fWindows;
};

} // namespace BPrivate
