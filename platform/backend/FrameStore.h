// FrameStore: the display's own copy of every window's pixels, the overlays, and what is due.
#pragma once

#include <Painter.h>
#include <Surface.h>
#include <SupportDefs.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

namespace BPrivate {

// A window's pixels, shared with the display so that finished frames need no copy: the
// window's thread holds mutex while it draws into them or changes them, the main thread while
// it composes from them or changes them. Nobody holds mutex while calling into the FrameStore
// except the display composing lent pixels (ComposeLent): the order is mutex, then the
// store's own.
//
// A display that can lend (lendable) gives the window its own pixels for it, so that the
// window draws straight into what is put on screen and holds no buffer of its own; otherwise
// the window makes them here (own). The display puts a drag picture into lent pixels only at
// present time, keeping what lay beneath it (Stamp); whoever draws next takes it out first
// (Lift), so the window never draws over the picture nor sees it.
struct SharedFrame
{
    std::mutex mutex;
    // Where the pixels are, and their size: the window's size once it has them.
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;
    std::vector<uint32_t> own;

    // Set when the window shares the frame, never changed after.
    bool lendable = false;
    // The display's pixels are the window's (bits point into them).
    bool lent = false;
    // The display could not lend (its pixels are not ours to draw into): the window makes its own.
    bool refused = false;
    // The size the window asks the display to lend, and the size asked when it lent.
    int wantWidth = 0;
    int wantHeight = 0;
    int askedWidth = 0;
    int askedHeight = 0;
    // The pixels were replaced or taken back: what was drawn is gone.
    bool lost = false;
    // Set by the display when it lent new pixels: the window must be told to draw into them.
    bool wake = false;
    // Tells the window's thread that it has pixels to draw into; any thread, set by the window.
    std::function<void()> wakeWindow;

    // What the drag picture covers in lent pixels, and the pixels it covers.
    render::IntRect stamped;
    std::vector<uint32_t> under;

    render::Surface Surface() const { return {bits, width, height, bytesPerRow}; }
    bool Fits(int w, int h) const { return bits != nullptr && width == w && height == h; }
    // Makes own pixels of that size (the window's side, when nothing is lent).
    void MakeOwn(int w, int h);
    // The display's side: makes its pixels the window's; false when they cannot hold the
    // window's wanted size. New pixels are lost (nothing drawn yet) and wake the window.
    bool Lend(const render::Surface& display);
    // The display's side, before its pixels go or change size.
    void Revoke();
    // The display's side: its pixels cannot be lent (another format); the window makes its own.
    void Refuse();
    // Takes the drag picture out of lent pixels; returns where it was (now to be presented).
    render::IntRect Lift();
    // Keeps the pixels of area (inside the frame) before the picture goes over them.
    void Stamp(const render::IntRect& area);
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
    // overlay rectangle. A window has any number of overlays, one to a layer, composed in the
    // layers' order, lowest first (menus drawn inside the window, the drag picture above).
    bool SetOverlay(int32 id, int32 layer, const render::Surface& image, int x, int y,
                    render::Mode mode);
    bool MoveOverlay(int32 id, int32 layer, int x, int y);
    bool ClearOverlay(int32 id, int32 layer);
    void Remove(int32 id);

    // The area due for the window, now no longer due; empty when nothing is.
    render::IntRect TakeDue(int32 id);
    // Composes area of the window (front copy, then the overlays above it) onto dst at the same
    // coordinates. Returns the part really composed, clipped to both.
    render::IntRect Compose(int32 id, render::IntRect area, const render::Surface& dst);
    // The window's shared frame when it may take the display's pixels, else null.
    std::shared_ptr<SharedFrame> Lendable(int32 id);
    // With frame.mutex held: lends pixels (the display's for the window) to the frame if it
    // has not got them, puts the overlays into them, and returns the area to put on screen
    // (area, and where the overlays were and are). Empty when nothing of it can be shown yet.
    render::IntRect ComposeLent(int32 id, SharedFrame& frame, render::IntRect area,
                                const render::Surface& pixels);
    // Asks for a present of the whole window (w by h) although nothing was drawn: the window
    // waits for the display's pixels. Returns true as Store does.
    bool Request(int32 id, int width, int height);
    // Takes the display's pixels back from the window, before they go or change size.
    void Revoke(int32 id);
    // Tells the window's thread to draw when the display lent it new pixels or took them.
    void WakeIfLent(int32 id);
    // Where the window's overlays are, lowest layer first.
    std::vector<render::IntRect> OverlayRects(int32 id);
    // The size of the window's front copy (0 by 0 before its first frame).
    void FrameSize(int32 id, int* width, int* height);

private:
    struct Overlay
    {
        std::vector<uint32_t> pixels;
        int width = 0;
        int height = 0;
        int x = 0;
        int y = 0;
        render::Mode mode = render::Mode::Copy;

        render::IntRect Rect() const { return {x, y, x + width - 1, y + height - 1}; }
    };

    struct Window
    {
        std::shared_ptr<SharedFrame> shared;
        std::vector<uint32_t> front;
        int width = 0;
        int height = 0;
        render::IntRect due;
        bool queued = false;
        std::map<int32, Overlay> overlays;

        // What the overlays cover together (their bounding rectangle).
        render::IntRect OverlayRect() const;
        bool MarkDue(render::IntRect area);
    };

    // Needs fMutex held: the window, when it has an overlay in that layer; otherwise null.
    Window* WindowWithOverlayLocked(int32 id, int32 layer);
    // Draws the window's overlays over area of dst; needs fMutex held.
    static void ComposeOverlay(Window& window, const render::IntRect& area,
                               const render::Surface& dst);

    std::mutex fMutex;
    std::map<int32, Window> fWindows;
};

} // namespace BPrivate
