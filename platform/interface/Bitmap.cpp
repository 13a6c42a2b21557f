// BBitmap's pixel buffer. The view side (AddChild, Lock, ...) lives in the interface kit.
#include <Bitmap.h>

#include "BitmapLimits.h"

#include <cmath>
#include <cstring>
#include <new>

using BPrivate::kMaxBitmapSide;

// Turns a float rectangle into a zeroed block of 4-byte pixels. Both constructors hand whole pixel
// counts to Allocate, which alone sets the buffer and size fields, so a bitmap that fails keeps a
// null buffer and zero length, with the reason in fStatus.
BBitmap::BBitmap(BRect bounds, color_space space, bool acceptsViews, bool needsContiguous)
    : fSpace(space), fAcceptsViews(acceptsViews)
{
    (void)needsContiguous; // our buffers are always one block
    if (space != B_RGB32 && space != B_RGBA32) {
        fStatus = B_BAD_VALUE;
        return;
    }
    float width = bounds.right - bounds.left;
    float height = bounds.bottom - bounds.top;
    // Also catches NaN: every comparison with it is false.
    if (!(width >= 0 && height >= 0 && width < float(kMaxBitmapSide) &&
          height < float(kMaxBitmapSide))) {
        fStatus = B_BAD_VALUE;
        return;
    }
    // A width of 9.5 becomes 11 pixels, 44 bytes a row. 32767.5 passes the test above but becomes
    // 32769, which Allocate refuses.
    Allocate(int32(std::ceil(width)) + 1, int32(std::ceil(height)) + 1);
}

BBitmap::BBitmap(const BBitmap& source) : fSpace(source.fSpace), fAcceptsViews(source.fAcceptsViews)
{
    if (source.fStatus != B_OK) {
        fStatus = source.fStatus;
        return;
    }
    if (Allocate(source.fWidth, source.fHeight))
        std::memcpy(fBits, source.fBits, size_t(BitsLength()));
}

BBitmap::~BBitmap()
{
    // The host goes first, because its views draw into fBits.
    delete fViewHost;
    delete[] fBits;
}

bool BBitmap::Allocate(int32 width, int32 height)
{
    if (!BPrivate::FitsBitmapLimits(width, height)) {
        fStatus = B_BAD_VALUE;
        return false;
    }
    // The limits checked above keep this within 256 MiB, so BitsLength fits an int32.
    fBits = new (std::nothrow) uint8[size_t(width) * size_t(height) * 4]();
    if (!fBits) {
        fStatus = B_NO_MEMORY;
        return false;
    }
    fWidth = width;
    fHeight = height;
    fBytesPerRow = width * 4;
    fStatus = B_OK;
    return true;
}

BRect BBitmap::Bounds() const
{
    if (fStatus != B_OK)
        return BRect();
    // Edges are inclusive: 11 pixels give a right edge of 10.
    return BRect(0, 0, float(fWidth - 1), float(fHeight - 1));
}
