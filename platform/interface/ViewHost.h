// ViewHost: what a view tree draws into and reports to: a window's canvas or a bitmap.
#pragma once

#include <ClipRegion.h>
#include <Rect.h>
#include <Surface.h>

namespace render {
class DeferredFill;
class Painter;
} // namespace render

#include <cmath>

class BView;
class BWindow;

namespace BPrivate {

// Every view of a tree points at the host of its root. All calls happen with the host's
// owner locked (the window's looper, or the bitmap's lock).
class ViewHost
{
public:
    virtual ~ViewHost() = default;

    // The pixels of the whole host; may be invalid (then nothing is drawn).
    virtual render::Surface Target() = 0;
    // Null for a bitmap.
    virtual BWindow* HostWindow() = 0;
    // Asks for a later update of these host pixels.
    virtual void Invalidate(const render::IntRect& area) = 0;
    // While an update is drawing view, the pixels it may touch; null otherwise.
    virtual const ClipRegion* UpdateClip(const BView* view) = 0;
    // While an update is drawing view, the painter kept for it from the start of its Draw
    // to the end: on the host's pixels, at the view's origin, with the held fill set; the
    // caller sets the rest of its state. Null otherwise.
    virtual render::Painter* UpdatePainter(const BView* view)
    {
        (void)view;
        return nullptr;
    }
    // Asked before every drawing call: while an update is drawing view, the view colour fill
    // held back under it (see render::DeferredFill). For any other view the held fill is
    // written out first and null returned; a bitmap holds none.
    virtual render::DeferredFill* HeldFill(const BView* view)
    {
        (void)view;
        return nullptr;
    }
    // Around drawing outside an update: the pixels may be read by another thread (a window's
    // by the display) and are held while they change.
    virtual void LockTarget() {}
    virtual void UnlockTarget() {}
    // Drawing outside an update changed these pixels.
    virtual void Drew(const render::IntRect& area) = 0;
    // view and its descendants are leaving the host.
    virtual void ViewDetached(BView* view) = 0;

    // Device pixels per unit: every host rectangle above (Target, Invalidate, UpdateClip, Drew)
    // is in device pixels, the views' own coordinates in units.
    virtual int Scale() const { return 1; }

protected:
    // The top-level view of a host's tree.
    static BView* MakeRoot(BRect bounds, ViewHost* host);
};

// A host with pixels of its own outside any window (a bitmap, a menu popup): nothing to ask
// for later, no update in progress, nobody to tell what changed.
class OffscreenViewHost : public ViewHost
{
public:
    BWindow* HostWindow() override { return nullptr; }
    void Invalidate(const render::IntRect&) override {}
    const ClipRegion* UpdateClip(const BView*) override { return nullptr; }
    void Drew(const render::IntRect&) override {}
    void ViewDetached(BView*) override {}
};

// The device pixels of a rectangle of unit pixels: each unit is a scale by scale block.
inline render::IntRect ToDevicePixels(const render::IntRect& units, int scale)
{
    if (units.IsEmpty() || scale == 1)
        return units;
    return {units.left * scale, units.top * scale, units.right * scale + scale - 1,
            units.bottom * scale + scale - 1};
}

// The pixels whose centres lie inside or on rect (host coordinates).
inline render::IntRect PixelCentres(const BRect& rect)
{
    return {int(std::ceil(rect.left)), int(std::ceil(rect.top)), int(std::floor(rect.right)),
            int(std::floor(rect.bottom))};
}

// Every pixel that rect touches at all: what an invalidation must cover.
inline render::IntRect PixelsTouched(const BRect& rect)
{
    if (!rect.IsValid())
        return {};
    return {int(std::floor(rect.left + 0.5f)), int(std::floor(rect.top + 0.5f)),
            int(std::ceil(rect.right - 0.5f)), int(std::ceil(rect.bottom - 0.5f))};
}

} // namespace BPrivate
