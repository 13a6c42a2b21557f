// A held-back opaque fill.
#include <DeferredFill.h>

#include <PixelOps.h>

namespace render {

void DeferredFill::Begin(const Surface& surface, const IntRect& rect, uint32_t pixel)
{
    Flush();
    // Flush has left fActive false, so returning here holds nothing.
    if (!surface.IsValid())
        return;
    fSurface = surface;
    // Flush does no bounds check of its own and relies on this clip to stay within the surface's
    // rows and columns.
    fRect = rect.Intersect(surface.Bounds());
    fPixel = pixel;
    fActive = !fRect.IsEmpty();
}

void DeferredFill::Flush()
{
    if (!fActive)
        return;
    fActive = false;
    const pixel::FillValue value(fPixel);
    // The bottom row is included: top 2 and bottom 4 write rows 2, 3 and 4.
    for (int y = fRect.top; y <= fRect.bottom; y++) {
        auto* row =
            reinterpret_cast<pixel::Word*>(fSurface.bits + size_t(y) * fSurface.bytesPerRow);
        pixel::Fill(row + fRect.left, size_t(fRect.CountColumns()), value);
    }
}

} // namespace render
