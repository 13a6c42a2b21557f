// A held-back opaque fill: the rows still owed are written on demand.
#include <DeferredFill.h>

#include <PixelOps.h>

namespace render {

namespace {

pixel::Word* RowOf(const Surface& s, int y)
{
    return reinterpret_cast<pixel::Word*>(s.bits + size_t(y) * size_t(s.bytesPerRow));
}

} // namespace

void DeferredFill::Begin(const Surface& surface, const IntRect& rect, uint32_t pixel)
{
    Flush();
    if (!surface.IsValid())
        return;
    fSurface = surface;
    fRect = rect.Intersect(surface.Bounds());
    fPixel = pixel;
    if (fRect.IsEmpty())
        return;
    // The rows keep their capacity from pass to pass, so a steady redraw allocates nothing.
    fRows.assign(size_t(fRect.CountRows()), Row{1, 0, false});
    fOpenRows = fRect.CountRows();
}

bool DeferredFill::Replace(const IntRect& rect, uint32_t pixel)
{
    if (!Active() || rect.Intersect(fRect) != fRect)
        return false;
    // Everything held lies under the new fill, so none of it can show; the spans already
    // written over it lie under the new fill too, and it is that fill which is now owed.
    Surface surface = fSurface;
    fOpenRows = 0;
    Begin(surface, rect, pixel);
    return true;
}

void DeferredFill::Settle(int y, Row& row)
{
    pixel::Word* p = RowOf(fSurface, y);
    if (row.left > row.right) {
        pixel::Fill(p + fRect.left, size_t(fRect.CountColumns()), fPixel);
    } else {
        if (row.left > fRect.left)
            pixel::Fill(p + fRect.left, size_t(row.left - fRect.left), fPixel);
        if (row.right < fRect.right)
            pixel::Fill(p + row.right + 1, size_t(fRect.right - row.right), fPixel);
    }
    Close(row);
}

void DeferredFill::Flush()
{
    for (int y = fRect.top; fOpenRows > 0 && y <= fRect.bottom; y++) {
        Row& row = fRows[size_t(y - fRect.top)];
        if (!row.done)
            Settle(y, row);
    }
    fOpenRows = 0;
}

} // namespace render
