// An opaque fill of a rectangle that is written only where later drawing leaves it showing.
#pragma once

#include <Surface.h>

#include <vector>

namespace render {

// A view's background is filled and then, as often as not, painted over at once: a tile view
// fills its face again and then covers it with four triangles. A DeferredFill holds such a
// fill back. Painters given it (Painter::SetDeferredFill) report every opaque span they write
// inside the rectangle; a row that later spans cover from edge to edge is never filled at all,
// and whatever is still owed is written before anything that blends with the pixels under it,
// and by Flush. The pixels come out exactly as if the fill had been written first.
//
// Each row keeps one covered interval. A span that touches or overlaps it widens it; a span
// apart from it makes the row pay what it owes there and then, so the bookkeeping stays one
// interval per row and is exact. Not thread-safe: one drawing pass uses it at a time.
class DeferredFill
{
public:
    // Starts holding back a fill of rect (clipped to the surface) with an opaque pixel value
    // (PackPixel). Any fill still held is written first.
    void Begin(const Surface& surface, const IntRect& rect, uint32_t pixel);
    // Writes what is still owed and ends the fill; nothing when none is held.
    void Flush();
    bool Active() const { return fOpenRows > 0; }
    const Surface& Target() const { return fSurface; }
    const IntRect& Area() const { return fRect; }

    // For painters: an opaque span from x0 to x1 (inside the surface) on row y is about to be
    // written over the fill.
    void Cover(int y, int x0, int x1)
    {
        if (y < fRect.top || y > fRect.bottom)
            return;
        Row& row = fRows[size_t(y - fRect.top)];
        if (row.done)
            return;
        int s0 = x0 > fRect.left ? x0 : fRect.left, s1 = x1 < fRect.right ? x1 : fRect.right;
        if (s0 > s1)
            return;
        if (row.left > row.right) {
            row.left = s0;
            row.right = s1;
        } else if (s0 <= row.right + 1 && s1 + 1 >= row.left) {
            row.left = s0 < row.left ? s0 : row.left;
            row.right = s1 > row.right ? s1 : row.right;
        } else {
            Settle(y, row);
            return;
        }
        if (row.left <= fRect.left && row.right >= fRect.right)
            Close(row);
    }
    // For painters: an opaque fill of rect is about to be written. When it holds the whole
    // held area it takes the held fill's place, deferred in turn, and true is returned: the
    // caller writes nothing. Otherwise nothing changes and false is returned.
    bool Replace(const IntRect& rect, uint32_t pixel);

private:
    struct Row
    {
        int left, right; // covered interval; empty when left > right
        bool done;       // covered edge to edge, or its fill written
    };

    // Writes the row's owed pixels and marks it done.
    void Settle(int y, Row& row);
    void Close(Row& row)
    {
        row.done = true;
        fOpenRows--;
    }

    Surface fSurface;
    IntRect fRect;
    uint32_t fPixel = 0;
    int fOpenRows = 0;
    std::vector<Row> fRows;
};

} // namespace render
