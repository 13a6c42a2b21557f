// FrameStore: the display's own copy of every window's pixels, the drag overlays, and what is due.
#pragma once

#include <Painter.h>
#include <Surface.h>
#include <SupportDefs.h>

#include <cstdint>
#include <map>
#include <mutex>
#include <vector>

namespace BPrivate {

// Window threads store finished frames here and go on drawing; the main thread composes the
// front copy and the overlay onto the screen. One mutex guards everything; each call holds it
// only for the copy of one rectangle.
class FrameStore
{
public:
    // Copies dirty (clipped to the frame) into the window's front copy. A frame of a new size
    // replaces the front copy whole. Returns true when the window had nothing due before, so
    // the caller must ask the main thread to present.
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

    std::mutex fMutex;
    std::map<int32, Window> fWindows;
};

} // namespace BPrivate
