// An opaque fill of a rectangle held back until the next drawing shows whether it is needed.
#pragma once

#include <Surface.h>

namespace render {

// A view's background is filled with its view colour just before its Draw, and a tile view's
// Draw begins by filling its whole face again. A DeferredFill holds the first fill back:
// painters given it (Painter::SetDeferredFill) drop it when their next drawing is an opaque
// fill over all of it, and write it out before anything else they draw. Flush writes it when
// nothing came. The pixels come out exactly as if it had been written at once.
//
// Tracking which parts later shapes cover, span by span, was tried as well: on a tile face it
// cost as much as the fills it saved, so only the whole-rectangle case is kept.
class DeferredFill
{
public:
    // Holds back a fill of rect (clipped to the surface) with an opaque pixel value
    // (PackPixel). A fill still held is written first.
    void Begin(const Surface& surface, const IntRect& rect, uint32_t pixel);
    // Writes the held fill, if any, and ends it.
    void Flush();
    // Ends the held fill without writing it: the caller is about to cover it.
    void Cancel() { fActive = false; }
    bool Active() const { return fActive; }
    const Surface& Target() const { return fSurface; }
    const IntRect& Area() const { return fRect; }

private:
    Surface fSurface;
    IntRect fRect;
    uint32_t fPixel = 0;
    bool fActive = false;
};

} // namespace render
