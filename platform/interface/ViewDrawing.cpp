// BView's drawing calls: each becomes render::Painter calls on the host's pixels, once per clip
// rect.
#include <View.h>

#include <Bitmap.h>
#include <FontFace.h>
#include <Painter.h>
#include <RenderTypes.h>
#include <ScaledPicture.h>
#include <ViewHost.h>
#include <Window.h>
#include <WindowCanvas.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace {

render::Surface SurfaceOf(const BBitmap* bitmap)
{
    render::Surface surface;
    if (!bitmap || !bitmap->IsValid())
        return surface;
    BRect bounds = bitmap->Bounds();
    surface.bits = static_cast<uint8_t*>(bitmap->Bits());
    surface.width = bounds.IntegerWidth() + 1;
    surface.height = bounds.IntegerHeight() + 1;
    surface.bytesPerRow = bitmap->BytesPerRow();
    return surface;
}

} // namespace

// Sets up a painter with the view's state and runs draw once for every rectangle the view may
// touch now: the update's clip inside Draw, the visible area elsewhere. The painter clips
// each primitive, so nothing lands outside the view or the update.
template <class Body> void BView::Paint(const Body& draw)
{
    if (!fHost)
        return;
    // Inside the update drawing this view: its painter lives through the whole Draw, so only
    // the state a call may have changed is set again.
    if (render::Painter* painter = fHost->UpdatePainter(this)) {
        if (fHidden)
            return;
        painter->SetHighColor(BPrivate::ToRenderColor(fHighColor));
        painter->SetPenSize(fPenSize);
        painter->SetMode(BPrivate::ToRenderMode(fDrawingMode));
        for (const render::IntRect& rect : fHost->UpdateClip(this)->Rects()) {
            painter->SetClip(rect);
            draw(*painter);
        }
        return;
    }
    if (IsHidden())
        return;
    // The host's pixels are read and drawn with them held (a no-op inside an update, which
    // holds them throughout): the display may lend a window other pixels meanwhile.
    struct Held
    {
        BPrivate::ViewHost* host;
        explicit Held(BPrivate::ViewHost* h) : host(h) { host->LockTarget(); }
        ~Held() { host->UnlockTarget(); }
    };
    std::optional<Held> held(std::in_place, fHost);
    render::Surface target = fHost->Target();
    if (!target.IsValid())
        return;
    render::Painter painter(target);
    painter.SetScale(fHost->Scale());
    BPoint offset = HostOffset();
    painter.SetOrigin(offset.x, offset.y);
    painter.SetHighColor(BPrivate::ToRenderColor(fHighColor));
    painter.SetPenSize(fPenSize);
    painter.SetMode(BPrivate::ToRenderMode(fDrawingMode));
    painter.SetDeferredFill(fHost->HeldFill(this));
    if (const BPrivate::ClipRegion* clip = fHost->UpdateClip(this)) {
        for (const render::IntRect& rect : clip->Rects()) {
            painter.SetClip(rect);
            draw(painter);
        }
        return;
    }
    render::IntRect visible =
        BPrivate::ToDevicePixels(BPrivate::PixelCentres(VisibleHostRect()), fHost->Scale())
            .Intersect(target.Bounds());
    if (visible.IsEmpty())
        return;
    painter.SetClip(visible);
    draw(painter);
    held.reset();
    fHost->Drew(visible);
}

void BView::FillRect(BRect rect, pattern)
{
    Paint([&](render::Painter& p) { p.FillRect(rect.left, rect.top, rect.right, rect.bottom); });
}

void BView::StrokeRect(BRect rect, pattern)
{
    if (!rect.IsValid())
        return;
    Paint([&](render::Painter& p) {
        if (fPenSize <= 1) {
            // Four one-pixel edges, so the corners are written once (blend mode sees them once).
            p.FillRect(rect.left, rect.top, rect.right, rect.top);
            if (rect.bottom > rect.top)
                p.FillRect(rect.left, rect.bottom, rect.right, rect.bottom);
            p.FillRect(rect.left, rect.top + 1, rect.left, rect.bottom - 1);
            if (rect.right > rect.left)
                p.FillRect(rect.right, rect.top + 1, rect.right, rect.bottom - 1);
            return;
        }
        p.StrokeLine(rect.left, rect.top, rect.right, rect.top);
        p.StrokeLine(rect.right, rect.top, rect.right, rect.bottom);
        p.StrokeLine(rect.right, rect.bottom, rect.left, rect.bottom);
        p.StrokeLine(rect.left, rect.bottom, rect.left, rect.top);
    });
}

void BView::FillEllipse(BRect rect, pattern)
{
    if (!rect.IsValid())
        return;
    float cx = (rect.left + rect.right) / 2;
    float cy = (rect.top + rect.bottom) / 2;
    float rx = rect.Width() / 2;
    float ry = rect.Height() / 2;
    Paint([&](render::Painter& p) {
        // One span per row of pixel centres, as wide as the ellipse is at that centre.
        for (float y = std::ceil(rect.top); y <= rect.bottom; ++y) {
            float dy = ry > 0 ? (y - cy) / ry : 0;
            if (dy * dy > 1)
                continue;
            float half = rx * std::sqrt(1 - dy * dy);
            p.FillRect(cx - half, y, cx + half, y);
        }
    });
}

void BView::FillTriangle(BPoint a, BPoint b, BPoint c, pattern)
{
    Paint([&](render::Painter& p) { p.FillTriangle(a.x, a.y, b.x, b.y, c.x, c.y); });
}

void BView::StrokeLine(BPoint to, pattern p)
{
    StrokeLine(fPenLocation, to, p);
}

void BView::StrokeLine(BPoint from, BPoint to, pattern)
{
    Paint([&](render::Painter& p) { p.StrokeLine(from.x, from.y, to.x, to.y); });
    fPenLocation = to;
}

void BView::DrawString(const char* utf8, BPoint baseline)
{
    if (!utf8)
        return;
    render::FontFace* face = fFont.RenderFace();
    float advance = 0;
    Paint([&](render::Painter& p) {
        p.SetFont(face, fFont.Size());
        advance = p.DrawString(utf8, baseline.x, baseline.y);
    });
    if (advance == 0)
        advance = fFont.StringWidth(utf8);
    fPenLocation = BPoint(baseline.x + advance, baseline.y);
}

void BView::DrawString(const char* utf8, int32 length, BPoint baseline)
{
    if (!utf8 || length <= 0)
        return;
    std::string text(utf8, strnlen(utf8, size_t(length)));
    DrawString(text.c_str(), baseline);
}

void BView::DrawString(const char* utf8)
{
    DrawString(utf8, fPenLocation);
}

void BView::DrawBitmap(const BBitmap* bitmap)
{
    DrawBitmap(bitmap, BPoint(0, 0));
}

void BView::DrawBitmap(const BBitmap* bitmap, BPoint where)
{
    // The painter places images by unit but draws their pixels as device pixels.
    if (bitmap && fHost && fHost->Scale() > 1) {
        if (!fScaledPicture)
            fScaledPicture = std::make_unique<BPrivate::ScaledPicture>();
        bitmap = fScaledPicture->For(*bitmap, fHost->Scale());
    }
    render::Surface src = SurfaceOf(bitmap);
    if (!src.IsValid())
        return;
    Paint([&](render::Painter& p) { p.DrawImage(src, src.Bounds(), where.x, where.y); });
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect dst)
{
    if (bitmap)
        DrawBitmap(bitmap, bitmap->Bounds(), dst);
}

void BView::DrawBitmap(const BBitmap* bitmap, BRect srcRect, BRect dst)
{
    render::Surface src = SurfaceOf(bitmap);
    if (!src.IsValid() || !dst.IsValid())
        return;
    render::IntRect part = BPrivate::PixelCentres(srcRect).Intersect(src.Bounds());
    render::IntRect out = BPrivate::PixelCentres(dst);
    if (part.IsEmpty() || out.IsEmpty())
        return;
    // The result is drawn as device pixels: scale times the units it covers.
    const int scale = fHost ? fHost->Scale() : 1;
    if (scale == 1 && part.CountColumns() == out.CountColumns() &&
        part.CountRows() == out.CountRows()) {
        Paint([&](render::Painter& p) { p.DrawImage(src, part, float(out.left), float(out.top)); });
        return;
    }
    // Scaled: pick the nearest source pixel for each destination pixel, then draw that.
    int width = out.CountColumns() * scale;
    int height = out.CountRows() * scale;
    std::vector<uint32_t> pixels(size_t(width) * size_t(height));
    for (int y = 0; y < height; ++y) {
        int sy = part.top + int((int64_t(y) * part.CountRows()) / height);
        for (int x = 0; x < width; ++x) {
            int sx = part.left + int((int64_t(x) * part.CountColumns()) / width);
            pixels[size_t(y) * size_t(width) + size_t(x)] = render::PackPixel(src.PixelAt(sx, sy));
        }
    }
    render::Surface scaled{reinterpret_cast<uint8_t*>(pixels.data()), width, height, width * 4};
    Paint([&](render::Painter& p) {
        p.DrawImage(scaled, scaled.Bounds(), float(out.left), float(out.top));
    });
}

void BView::Sync()
{
    if (BWindow* window = Window())
        window->Canvas()->Flush();
}
