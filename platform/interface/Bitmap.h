// BBitmap: a buffer of 32-bit pixels, bytes B, G, R, A; views may draw into it.
#pragma once

#include <GraphicsDefs.h>
#include <Rect.h>
#include <SupportDefs.h>

class BView;

namespace BPrivate {
// What the interface kit hangs on a bitmap that accepts views; the bitmap deletes it.
class BitmapViewHost
{
public:
    virtual ~BitmapViewHost() = default;
};
class BitmapViewHostAccess;
} // namespace BPrivate

class BBitmap
{
public:
    // bounds gives the size: right − left + 1 by bottom − top + 1 pixels (fractions
    // rounded up); Bounds() always starts at 0, 0. Only B_RGB32 and B_RGBA32 are
    // supported. Pixels start as 0 (black, transparent).
    BBitmap(BRect bounds, color_space space, bool acceptsViews = false,
            bool needsContiguous = false);
    // A copy of the pixels, size and colour space; it accepts views if the source does,
    // but holds none of the source's views.
    explicit BBitmap(const BBitmap& source);
    BBitmap& operator=(const BBitmap&) = delete;
    virtual ~BBitmap();

    // B_OK, or B_BAD_VALUE (bad bounds or colour space) or B_NO_MEMORY; then Bits is null.
    status_t InitCheck() const { return fStatus; }
    bool IsValid() const { return fStatus == B_OK; }

    BRect Bounds() const;
    void* Bits() const { return fBits; }
    int32 BitsLength() const { return fBytesPerRow * fHeight; }
    int32 BytesPerRow() const { return fBytesPerRow; }
    color_space ColorSpace() const { return fSpace; }
    bool AcceptsViews() const { return fAcceptsViews; }

    // Views that draw into the bitmap; defined by the interface kit (BitmapViews.cpp).
    void AddChild(BView* view);
    bool RemoveChild(BView* view);
    int32 CountChildren() const;
    BView* ChildAt(int32 index) const;
    bool Lock();
    void Unlock();

private:
    friend class BPrivate::BitmapViewHostAccess;

    bool Allocate(int32 width, int32 height);

    uint8* fBits = nullptr;
    int32 fWidth = 0;
    int32 fHeight = 0;
    int32 fBytesPerRow = 0;
    color_space fSpace = B_NO_COLOR_SPACE;
    bool fAcceptsViews = false;
    status_t fStatus = B_NO_INIT;
    BPrivate::BitmapViewHost* fViewHost = nullptr;
};
