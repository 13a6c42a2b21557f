// WindowCanvas: redraws a window's invalid views into its buffer and hands the frame on.
#include <WindowCanvas.h>

#include <AppPrivate.h>
#include <Bitmap.h>
#include <FrameStore.h>
#include <InterfaceDefs.h>
#include <LooperRegistry.h>
#include <Painter.h>
#include <View.h>
#include <Window.h>

#include <cmath>

namespace BPrivate {

namespace {

constexpr size_t kMaxInvalidPieces = 32;
// Views with at least this many children keep their own part between updates (OwnPart).
constexpr size_t kCutOutChildren = 8;

int PixelCount(float extent)
{
    // BRect convention: an extent of w covers w + 1 pixels; never less than one.
    return std::max(1, int(std::ceil(extent)) + 1);
}

render::Surface BitmapSurface(const BBitmap& bitmap)
{
    BRect bounds = bitmap.Bounds();
    return {static_cast<uint8_t*>(bitmap.Bits()), bounds.IntegerWidth() + 1,
            bounds.IntegerHeight() + 1, bitmap.BytesPerRow()};
}

// Where a view bitmap's left-top goes along one axis, by the rule of its leading edge.
float BitmapOrigin(uint32 rule, float viewExtent, int bitmapPixels)
{
    switch (rule) {
    case kFollowRightRule:
    case kFollowBottomRule:
        return viewExtent - float(bitmapPixels - 1);
    case kFollowCenterRule:
        return std::floor((viewExtent - float(bitmapPixels - 1)) / 2);
    default:
        return 0;
    }
}

} // namespace

WindowCanvas::WindowCanvas(BWindow* window, BRect bounds)
    : fWindow(window), fScale(DisplayScale()), fRoot(new BView(BView::RootTag{}, bounds, this)),
      fFrame(std::make_shared<SharedFrame>())
{
    fWidth = PixelCount(bounds.Width()) * fScale;
    fHeight = PixelCount(bounds.Height()) * fScale;
}

WindowCanvas::~WindowCanvas()
{
    DeleteViews();
}

void WindowCanvas::DeleteViews()
{
    if (!fRoot)
        return;
    // The window is going away: nothing needs drawing any more.
    fClosing = true;
    while (BView* child = fRoot->ChildAt(fRoot->CountChildren() - 1)) {
        fRoot->RemoveChild(child);
        delete child;
    }
}

render::Surface WindowCanvas::Target()
{
    // Read with the buffer held (during an update, or between LockTarget and UnlockTarget):
    // the display may lend other pixels or take them back at any other time.
    if (fFrame->bits == nullptr)
        return {};
    return fFrame->Surface();
}

bool WindowCanvas::ShareFrame()
{
    const void* display = CurrentDisplay();
    int32 id = fWindow->WindowId();
    if (display && (display != fSharedWith || id != fSharedId)) {
        {
            std::lock_guard<std::mutex> lock(fFrame->mutex);
            fFrame->Revoke(); // pixels another display lent
            fFrame->lendable = DisplayLendsPixels();
            fFrame->refused = false;
            int32 looper = fWindow->LooperId();
            fFrame->wakeWindow = [looper] {
                LooperRegistry::PostTask(looper, [](BLooper* window) {
                    static_cast<BWindow*>(window)->UpdateIfNeeded();
                });
            };
        }
        ShareWindowFrame(id, fFrame);
        fSharedWith = display;
        fSharedId = id;
    }
    return display != nullptr;
}

bool WindowCanvas::TakePixels()
{
    SharedFrame& frame = *fFrame;
    frame.wantWidth = fWidth;
    frame.wantHeight = fHeight;
    const render::IntRect all = {0, 0, fWidth - 1, fHeight - 1};
    if (frame.lost) {
        frame.lost = false;
        fDrawn = {};
        fInvalid = ClipRegion(all);
    }
    if (frame.lent)
        return frame.askedWidth == fWidth && frame.askedHeight == fHeight;
    if (frame.lendable && !frame.refused)
        return false;
    if (!frame.Fits(fWidth, fHeight)) {
        // Made when the window is first drawn: a window sized before it is shown (a new
        // board sizes it) never has a buffer at its old size.
        frame.MakeOwn(fWidth, fHeight);
        fInvalid = ClipRegion(all);
    }
    return true;
}

void WindowCanvas::Resize(float width, float height)
{
    int w = PixelCount(width) * fScale;
    int h = PixelCount(height) * fScale;
    if (w != fWidth || h != fHeight) {
        fWidth = w;
        fHeight = h;
        fDrawn = {};
        std::lock_guard<std::mutex> lock(fFrame->mutex);
        // An own buffer of the old size goes before the next is made; lent pixels are
        // asked for again at the new size by the next update.
        if (!fFrame->lent) {
            fFrame->own.clear();
            fFrame->own.shrink_to_fit();
            fFrame->bits = nullptr;
            fFrame->width = fFrame->height = 0;
        }
    }
    fRoot->ResizeTo(width, height);
    InvalidateAll();
}

void WindowCanvas::InvalidateAll()
{
    Invalidate({0, 0, fWidth - 1, fHeight - 1});
}

void WindowCanvas::Invalidate(const render::IntRect& area)
{
    render::IntRect inside = area.Intersect({0, 0, fWidth - 1, fHeight - 1});
    if (inside.IsEmpty() || fClosing)
        return;
    fInvalid.Include(inside);
    // Past a few dozen pieces (a new board invalidates every one of its views) the region is
    // kept as its bounding box: redrawing a little more is cheaper than keeping it exact,
    // which costs a pass over all pieces for every further invalidation.
    if (fInvalid.Rects().size() > kMaxInvalidPieces)
        fInvalid = ClipRegion(fInvalid.Bounds());
    fWindow->ScheduleUpdate();
}

const ClipRegion* WindowCanvas::UpdateClip(const BView* view)
{
    return fUpdating && view == fDrawing ? &fClip : nullptr;
}

render::DeferredFill* WindowCanvas::HeldFill(const BView* view)
{
    if (fUpdating && view == fDrawing)
        return &fHeldFill;
    // Another view draws meanwhile: the held colour must lie under whatever it draws.
    fHeldFill.Flush();
    return nullptr;
}

void WindowCanvas::LockTarget()
{
    // An update holds the buffer from start to end.
    if (fUpdating)
        return;
    ShareFrame();
    fFrame->mutex.lock();
    // Drawing goes under the drag picture, never over it; where it lay is presented again.
    if (TakePixels()) {
        render::IntRect lifted = fFrame->Lift();
        if (!lifted.IsEmpty()) {
            fDrawn = fDrawn.Union(lifted);
            fWindow->ScheduleUpdate();
        }
    }
}

void WindowCanvas::UnlockTarget()
{
    if (!fUpdating)
        fFrame->mutex.unlock();
}

render::Painter* WindowCanvas::UpdatePainter(const BView* view)
{
    return fUpdating && view == fDrawing && fPainter ? &*fPainter : nullptr;
}

void WindowCanvas::Drew(const render::IntRect& area)
{
    if (fClosing)
        return;
    fDrawn = fDrawn.Union(area);
    fWindow->ScheduleUpdate();
}

void WindowCanvas::ViewDetached(BView* view)
{
    fCutOuts.erase(view);
    fWindow->ViewDetached(view);
}

void WindowCanvas::Update()
{
    if (fUpdating)
        return;
    bool haveDisplay = ShareFrame();
    render::Surface frame;
    {
        std::lock_guard<std::mutex> lock(fFrame->mutex);
        if (!TakePixels()) {
            // The display lends the pixels; it tells this thread when they are there.
            if (haveDisplay)
                RequestWindowPixels(fWindow->WindowId(), fWidth, fHeight);
            return;
        }
        if (!NeedsUpdate())
            return;
        fDrawn = fDrawn.Union(fFrame->Lift());
        fUpdating = true;
        fDirty = ClipRegion();
        std::swap(fDirty, fInvalid);
        if (!fDirty.IsEmpty())
            DrawView(fRoot.get(), {0, 0, fWidth - 1, fHeight - 1}, BPoint());
        fUpdating = false;
        frame = fFrame->Surface();
    }
    render::IntRect area = fDirty.Bounds().Union(fDrawn);
    fDrawn = {};
    fDirty.MakeEmpty();
    Present(frame, area);
}

void WindowCanvas::Flush()
{
    if (fUpdating || fDrawn.IsEmpty())
        return;
    render::IntRect area = fDrawn;
    fDrawn = {};
    render::Surface frame;
    {
        std::lock_guard<std::mutex> lock(fFrame->mutex);
        frame = Target();
    }
    Present(frame, area);
}

void WindowCanvas::Present(const render::Surface& frame, const render::IntRect& area)
{
    // Only the frame's size is used: the display composes from the shared pixels themselves.
    render::IntRect inside = area.Intersect(frame.Bounds());
    if (inside.IsEmpty() || !frame.IsValid())
        return;
    PresentFrame(fWindow->WindowId(), frame, inside);
}

void WindowCanvas::DrawView(BView* view, const render::IntRect& parentVisible, BPoint offset)
{
    if (view->fHidden)
        return;
    BRect frame = view->Bounds().OffsetByCopy(offset.x, offset.y);
    render::IntRect visible = ToDevicePixels(PixelCentres(frame), fScale).Intersect(parentVisible);
    if (visible.IsEmpty() || !fDirty.Intersects(visible))
        return;

    ClipRegion clip = OwnPart(view, visible, offset);
    clip.IntersectWith(fDirty);
    if (!clip.IsEmpty()) {
        PaintBackground(view, clip, offset);
        if (!view->fIsRoot && (view->fFlags & B_WILL_DRAW)) {
            render::IntRect box = clip.Bounds();
            fClip = std::move(clip);
            fDrawing = view;
            fPainter.emplace(Target());
            fPainter->SetScale(fScale);
            fPainter->SetOrigin(offset.x, offset.y);
            fPainter->SetDeferredFill(&fHeldFill);
            // The update rectangle in units: every unit pixel with a device pixel in box.
            const float s = float(fScale);
            view->Draw(BRect(std::floor(float(box.left) / s) - offset.x,
                             std::floor(float(box.top) / s) - offset.y,
                             std::floor(float(box.right) / s) - offset.x,
                             std::floor(float(box.bottom) / s) - offset.y));
            fHeldFill.Flush();
            fPainter.reset();
            fDrawing = nullptr;
        }
    }
    // Draw may add or remove children; walk the list as it is now, by index.
    for (size_t i = 0; i < view->fChildren.size(); ++i) {
        BView* child = view->fChildren[i];
        DrawView(child, visible, offset + child->fFrame.LeftTop());
    }
}

ClipRegion WindowCanvas::OwnPart(const BView* view, const render::IntRect& visible, BPoint offset)
{
    std::vector<render::IntRect> children;
    children.reserve(view->fChildren.size());
    for (const BView* child : view->fChildren) {
        if (child->fHidden)
            continue;
        BPoint at = offset + child->fFrame.LeftTop();
        children.push_back(
            ToDevicePixels(PixelCentres(child->Bounds().OffsetByCopy(at.x, at.y)), fScale));
    }
    auto cut = [&] {
        ClipRegion part(visible);
        for (const render::IntRect& child : children)
            part.Exclude(child);
        return part;
    };
    if (children.size() < kCutOutChildren)
        return cut();
    CutOut& kept = fCutOuts[view];
    if (kept.visible != visible || kept.children != children) {
        kept.part = cut();
        kept.visible = visible;
        kept.children = std::move(children);
    }
    return kept.part;
}

void WindowCanvas::PaintBackground(BView* view, const ClipRegion& clip, BPoint offset)
{
    render::Painter painter(Target());
    painter.SetMode(render::Mode::Copy);
    const BBitmap* bitmap = view->fViewBitmap.get();
    uint32 options = view->fViewBitmapOptions;
    bool fullyTiled = bitmap && (options & B_TILE_BITMAP) == B_TILE_BITMAP;
    rgb_color color = view->fViewColor;
    if (!fullyTiled && color != B_TRANSPARENT_COLOR) {
        // A plain colour under a view that draws is held back until its Draw shows whether
        // it is needed: an opaque fill of all of it first drops it, anything else writes it.
        if (!bitmap && clip.Rects().size() == 1 && !view->fIsRoot && (view->fFlags & B_WILL_DRAW)) {
            fHeldFill.Begin(Target(), clip.Rects().front(),
                            render::PackPixel({color.red, color.green, color.blue, 255}));
            return;
        }
        painter.SetHighColor({color.red, color.green, color.blue, 255});
        painter.FillBoxes(clip.Rects().data(), clip.Rects().size());
    }
    if (!bitmap)
        return;

    // All in device pixels (this painter has no scale): the view bitmap was scaled when set.
    render::Surface image = BitmapSurface(*bitmap);
    uint32 follow = view->fViewBitmapFollow;
    BRect bounds = view->Bounds();
    const float s = float(fScale);
    float x = offset.x * s +
              BitmapOrigin((follow >> 12) & 0xf, (bounds.Width() + 1) * s - 1, image.width);
    float y = offset.y * s +
              BitmapOrigin((follow >> 8) & 0xf, (bounds.Height() + 1) * s - 1, image.height);
    painter.SetOrigin(0, 0);
    for (const render::IntRect& rect : clip.Rects()) {
        painter.SetClip(rect);
        if (options == 0) {
            painter.DrawImage(image, image.Bounds(), x, y);
            continue;
        }
        // A tiling in one direction only is a strip across the view through the origin.
        render::IntRect area = rect;
        if (!(options & B_TILE_BITMAP_Y))
            area = area.Intersect({rect.left, int(y), rect.right, int(y) + image.height - 1});
        if (!(options & B_TILE_BITMAP_X))
            area = area.Intersect({int(x), rect.top, int(x) + image.width - 1, rect.bottom});
        if (!area.IsEmpty())
            painter.TileImage(image, x, y, area);
    }
}

} // namespace BPrivate
