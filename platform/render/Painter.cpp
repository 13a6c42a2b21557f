// The painter's state and its shapes: rectangles, triangles and lines, scan-converted to spans.
#include <Painter.h>

#include <DeferredFill.h>
#include <PixelOps.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <utility>

namespace render {

namespace {

using pixel::Word;

// Wide pens are held to this: far wider than any surface, small enough that the squared
// distances of the line test stay finite.
constexpr double kMaxPen = 1e6;
// A 45-degree wide line whose ends lie within this many pixels of the origin takes the short
// way through its middle rows (exact in doubles, and its span ends fit an int).
constexpr int kNearWide = 1 << 24;
// Solid boxes of at least this many pixels (128 KiB) are written with streaming stores.
constexpr size_t kStreamedBox = size_t(1) << 15;
// Line ends are rounded to whole pixels and held within this, so that Bresenham's products
// fit comfortably in 64 bits.
constexpr int64_t kFarPixel = int64_t(1) << 29;
// Triangle corners are placed on a grid of 1/256 pixel (exact for the usual whole and half
// pixel coordinates) and held within 2^20 pixels, so the edge arithmetic is exact in 64 bits.
constexpr int64_t kSub = 256;
constexpr double kFarFixed = double(int64_t(1) << 28);

// What the shape loops draw into: the rows of the surface and the clip.
struct Canvas
{
    uint8_t* bits;
    size_t bytesPerRow;
    IntRect clip;

    Word* Row(int y) const { return reinterpret_cast<Word*>(bits + size_t(y) * bytesPerRow); }
};

// Every shape loop writes through these: a span from x0 to x1 of row y, or one pixel.
template <class Op> void Span(const Canvas& c, const Op& op, int y, int x0, int x1)
{
    op.Run(c.Row(y) + x0, size_t(x1 - x0 + 1));
}

template <class Op> void Dot(const Canvas& c, const Op& op, int y, int x)
{
    op.Put(c.Row(y) + x);
}

bool Finite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

// ceil(v) and floor(v), held within [lo, hi] before any conversion to int so that far-off
// coordinates cannot overflow. Branch-free: a wide line asks this twice per row, and with
// SSE4.1 (the AVX2 build) the rounding is one instruction.
inline int CeilWithin(double v, int lo, int hi)
{
    return int(std::clamp(std::ceil(v), double(lo), double(hi)));
}

inline int FloorWithin(double v, int lo, int hi)
{
    return int(std::clamp(std::floor(v), double(lo), double(hi)));
}

// floor(v + 0.5) held within kFarPixel, without a call to floor (the baseline build has no
// rounding instruction, and every line asks this four times): truncated, then one lower for a
// negative value with a fraction.
inline int64_t RoundToPixel(double v)
{
    double x = std::clamp(v + 0.5, double(-kFarPixel), double(kFarPixel));
    int64_t t = int64_t(x);
    return double(t) > x ? t - 1 : t;
}

// Rounded half away from zero, as llround does, without its library call: the distance to
// the truncated value is exact for values this small.
int64_t ToFixed(double v)
{
    double x = std::clamp(v * kSub, -kFarFixed, kFarFixed);
    double t = std::trunc(x);
    if (std::abs(x - t) >= 0.5)
        t += x < 0 ? -1 : 1;
    return int64_t(t);
}

// Floor division for a positive divisor.
int64_t FloorDiv(int64_t a, int64_t b)
{
    int64_t q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b)
{
    return -FloorDiv(-a, b);
}

// floor(n / d) as n grows by a fixed step from row to row, kept as quotient and remainder so
// that no row divides.
struct EdgeWalk
{
    int64_t q, r, d, stepQ, stepR;

    void Start(int64_t n, int64_t denominator, int64_t step)
    {
        d = denominator;
        q = FloorDiv(n, d);
        r = n - q * d;
        stepQ = FloorDiv(step, d);
        stepR = step - stepQ * d;
    }
    void Next()
    {
        q += stepQ;
        r += stepR;
        if (r >= d) {
            r -= d;
            q++;
        }
    }
    int64_t Floor() const { return q; }
    int64_t Ceil() const { return r != 0 ? q + 1 : q; }
};

template <class Op>
RENDER_HOT void FillBox(const Canvas& c, const Op& op, int left, int top, int right, int bottom)
{
    // A box of 128 KiB or more (a cell at scale 2, a window's background) is written past the
    // caches: its lines are not read first, and the frame it belongs to is far larger than
    // the caches' share it would find (at scale 2, 19 MB), so they would be gone again before
    // the frame is drawn next. Ordered before the call returns.
    if constexpr (std::is_same_v<Op, pixel::Store>) {
        if (size_t(right - left + 1) * size_t(bottom - top + 1) >= kStreamedBox) {
            for (int y = top; y <= bottom; y++)
                pixel::Stream(c.Row(y) + left, size_t(right - left + 1), op.ink);
            pixel::StreamDone();
            return;
        }
    }
    for (int y = top; y <= bottom; y++)
        Span(c, op, y, left, right);
}

// The pixel centres inside or on the triangle, corners sorted from top to bottom (a, b, c).
// A row's span ends lie on the two edges that reach the row, so the rows down to b are bounded
// by a-b and a-c and the rows below it by b-c and a-c; each bound is walked exactly down the
// rows (ceil on the left, floor on the right, so a centre on an edge is in).
template <class Op>
RENDER_HOT void FillTriangleSpans(const Canvas& c, const Op& op, int64_t (&x)[3], int64_t (&y)[3])
{
    for (int pass = 0; pass < 2; pass++) {
        for (int i = 0; i < 2 - pass; i++) {
            if (y[i + 1] < y[i]) {
                std::swap(y[i], y[i + 1]);
                std::swap(x[i], x[i + 1]);
            }
        }
    }
    int64_t minX = std::min({x[0], x[1], x[2]}), maxX = std::max({x[0], x[1], x[2]});
    int64_t left = std::max<int64_t>(CeilDiv(minX, kSub), c.clip.left);
    int64_t right = std::min<int64_t>(FloorDiv(maxX, kSub), c.clip.right);
    int64_t top = std::max<int64_t>(CeilDiv(y[0], kSub), c.clip.top);
    int64_t bottom = std::min<int64_t>(FloorDiv(y[2], kSub), c.clip.bottom);
    if (left > right || top > bottom)
        return;
    if (y[0] == y[2]) {
        // Flat: the one row it lies on, if that is a row of centres.
        Span(c, op, int(top), int(left), int(right));
        return;
    }

    // The long edge a-c is on the left when b lies right of it.
    int64_t side = (x[2] - x[0]) * (y[1] - y[0]) - (y[2] - y[0]) * (x[1] - x[0]);
    bool longOnLeft = side < 0;

    // Where edge i-j crosses each row from `row` down, in pixels, as a walk.
    auto walk = [&](int i, int j, int64_t row) {
        EdgeWalk w;
        int64_t dx = x[j] - x[i], dy = y[j] - y[i];
        w.Start(x[i] * dy + dx * (row * kSub - y[i]), dy * kSub, dx * kSub);
        return w;
    };
    auto run = [&](EdgeWalk& lo, EdgeWalk& hi, int64_t from, int64_t to) {
        for (int64_t row = from; row <= to; row++) {
            int64_t l = std::max(left, lo.Ceil()), r = std::min(right, hi.Floor());
            if (l <= r)
                Span(c, op, int(row), int(l), int(r));
            lo.Next();
            hi.Next();
        }
    };

    EdgeWalk longEdge = walk(0, 2, top);
    // Rows whose centre lies on or above b; a flat top leaves them all to the lower part.
    int64_t split = y[1] == y[0] ? top - 1 : std::min(bottom, FloorDiv(y[1], kSub));
    if (top <= split) {
        EdgeWalk upper = walk(0, 1, top);
        if (longOnLeft)
            run(longEdge, upper, top, split);
        else
            run(upper, longEdge, top, split);
    }
    int64_t from = std::max(top, split + 1);
    if (from <= bottom) {
        EdgeWalk lower = walk(1, 2, from);
        if (from != top)
            longEdge = walk(0, 2, from);
        if (longOnLeft)
            run(longEdge, lower, from, bottom);
        else
            run(lower, longEdge, from, bottom);
    }
}

// Bresenham's line between whole-pixel ends. The minor coordinate of step i along the major
// axis is round-half-up(i * minor / major), walked with an integer remainder; the line is
// always walked from its lower major end, so both directions give the same pixels. Only the
// steps inside the clip are visited.
template <class Op>
RENDER_HOT void ThinLine(const Canvas& c, const Op& op, int64_t ax, int64_t ay, int64_t bx,
                         int64_t by)
{
    if (ay == by) {
        if (ay < c.clip.top || ay > c.clip.bottom)
            return;
        int64_t left = std::max<int64_t>(std::min(ax, bx), c.clip.left);
        int64_t right = std::min<int64_t>(std::max(ax, bx), c.clip.right);
        if (left <= right)
            Span(c, op, int(ay), int(left), int(right));
        return;
    }
    if (ax == bx) {
        // A column: one pixel a row, no stepping of the minor coordinate.
        if (ax < c.clip.left || ax > c.clip.right)
            return;
        int top = int(std::max<int64_t>(std::min(ay, by), c.clip.top));
        int bottom = int(std::min<int64_t>(std::max(ay, by), c.clip.bottom));
        for (int y = top; y <= bottom; y++)
            Dot(c, op, y, int(ax));
        return;
    }

    if (std::llabs(bx - ax) == std::llabs(by - ay)) {
        // A diagonal: every step moves one pixel along each axis, so pixel i is the start's
        // moved i times, with no remainder to walk; only the steps inside the clip are taken.
        if (ax > bx) {
            std::swap(ax, bx);
            std::swap(ay, by);
        }
        const int64_t step = by > ay ? 1 : -1;
        int64_t first = std::max<int64_t>(0, c.clip.left - ax);
        int64_t last = std::min<int64_t>(bx - ax, c.clip.right - ax);
        first = std::max<int64_t>(first, step > 0 ? c.clip.top - ay : ay - c.clip.bottom);
        last = std::min<int64_t>(last, step > 0 ? c.clip.bottom - ay : ay - c.clip.top);
        for (int64_t i = first; i <= last; i++)
            Dot(c, op, int(ay + step * i), int(ax + i));
        return;
    }

    bool xMajor = std::llabs(bx - ax) >= std::llabs(by - ay);
    // Work in (major, minor) coordinates.
    int64_t m0 = xMajor ? ax : ay, n0 = xMajor ? ay : ax;
    int64_t m1 = xMajor ? bx : by, n1 = xMajor ? by : bx;
    if (m0 > m1) {
        std::swap(m0, m1);
        std::swap(n0, n1);
    }
    int64_t major = m1 - m0; // > 0: the ends differ in the minor axis, so they differ here too
    int64_t minor = std::llabs(n1 - n0);
    int64_t step = n1 >= n0 ? 1 : -1;

    int64_t majorLow = xMajor ? c.clip.left : c.clip.top;
    int64_t majorHigh = xMajor ? c.clip.right : c.clip.bottom;
    int64_t minorLow = xMajor ? c.clip.top : c.clip.left;
    int64_t minorHigh = xMajor ? c.clip.bottom : c.clip.right;
    int64_t first = std::max<int64_t>(0, majorLow - m0);
    int64_t last = std::min<int64_t>(major, majorHigh - m0);
    if (first > last)
        return;

    int64_t twoMajor = 2 * major, twoMinor = 2 * minor;
    int64_t numerator = 2 * first * minor + major;
    int64_t n = n0 + step * (numerator / twoMajor);
    int64_t remainder = numerator % twoMajor;
    for (int64_t i = first; i <= last; i++) {
        if (n >= minorLow && n <= minorHigh) {
            int64_t m = m0 + i;
            if (xMajor)
                Dot(c, op, int(n), int(m));
            else
                Dot(c, op, int(m), int(n));
        }
        remainder += twoMinor;
        if (remainder >= twoMajor) {
            remainder -= twoMajor;
            n += step;
        }
    }
}

// The pixels whose centres lie within `radius` of the segment: a capsule, convex, so each row
// of it is one span. Its ends come from the band along the segment and the discs at its ends,
// in floating point; an end that falls within a hair of a pixel centre is settled by the exact
// distance test, so a centre exactly on the outline is always in.
template <class Op>
RENDER_HOT void WideLine(const Canvas& c, const Op& op, double x1, double y1, double x2, double y2,
                         double radius)
{
    double dx = x2 - x1, dy = y2 - y1;
    double length2 = dx * dx + dy * dy;
    double radius2 = radius * radius;
    double reach = radius * std::sqrt(length2); // the band's limit on |cross|

    auto inside = [&](double px, double py) {
        double ox = px - x1, oy = py - y1;
        double along = ox * dx + oy * dy;
        if (along <= 0)
            return ox * ox + oy * oy <= radius2;
        if (along >= length2) {
            double ex = px - x2, ey = py - y2;
            return ex * ex + ey * ey <= radius2;
        }
        double cross = dx * oy - dy * ox;
        return cross * cross <= radius2 * length2;
    };

    // Along a row at height y, with t = y - y1: along = dx * (x - x1) + dy * t lies in
    // [0, length2], and cross = dx * t - dy * (x - x1) in [-reach, reach]. Each gives x an
    // interval whose ends move linearly with t, or (dx or dy being 0) a test on the row.
    double invDx = dx != 0 ? 1 / dx : 0, invDy = dy != 0 ? 1 / dy : 0;
    const double hair = 1e-7;

    // The first and last centres of row y inside, from estimates of the span's ends; the
    // results are held within [low, high].
    auto rowEnds = [&](int y, double lo, double hi, int low, int high) {
        int left = CeilWithin(lo - hair, low, high);
        if (left < lo + hair && !inside(left, y))
            left++;
        int right = FloorWithin(hi + hair, low, high);
        if (right > hi - hair && !inside(right, y))
            right--;
        return std::pair{left, right};
    };
    auto fillRow = [&](int y, double lo, double hi) {
        auto [left, right] = rowEnds(y, lo, hi, c.clip.left - 2, c.clip.right + 2);
        left = std::max(left, c.clip.left);
        right = std::min(right, c.clip.right);
        if (left <= right)
            Span(c, op, y, left, right);
    };

    int top = CeilWithin(std::min(y1, y2) - radius, c.clip.top, c.clip.bottom + 1);
    int bottom = FloorWithin(std::max(y1, y2) + radius, c.clip.top - 1, c.clip.bottom);
    // Rows further than the radius from both ends, between them, meet neither end disc nor
    // the band's square ends (which reach at most the radius up or down from an end): there
    // only the band's long sides count.
    double middleTop = std::min(y1, y2) + radius, middleBottom = std::max(y1, y2) - radius;
    auto endRow = [&](int y) {
        double t = y - y1;
        double lo = INFINITY, hi = -INFINITY;
        for (auto [cx, cy] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
            double q = radius2 - (y - cy) * (y - cy);
            if (q >= 0) {
                double s = std::sqrt(q);
                lo = std::min(lo, cx - s);
                hi = std::max(hi, cx + s);
            }
        }
        if (length2 > 0) {
            double bandLo = -INFINITY, bandHi = INFINITY;
            if (dx != 0) {
                double u = x1 - dy * t * invDx, v = x1 + (length2 - dy * t) * invDx;
                bandLo = std::min(u, v);
                bandHi = std::max(u, v);
            } else if (dy * t < 0 || dy * t > length2) {
                bandLo = INFINITY;
            }
            if (dy != 0) {
                double u = x1 + (dx * t - reach) * invDy, v = x1 + (dx * t + reach) * invDy;
                bandLo = std::max(bandLo, std::min(u, v));
                bandHi = std::min(bandHi, std::max(u, v));
            } else if (std::abs(dx * t) > reach) {
                bandLo = INFINITY;
            }
            if (bandLo <= bandHi) {
                lo = std::min(lo, bandLo);
                hi = std::max(hi, bandHi);
            }
        }
        if (lo <= hi + 2 * hair)
            fillRow(y, lo, hi);
    };
    // The rows strictly between middleTop and middleBottom, found once rather than tested row
    // by row, so the long middle of a line runs in a loop of its own.
    int middleFirst = FloorWithin(middleTop, top - 1, bottom) + 1;
    int middleLast = CeilWithin(middleBottom, top, bottom + 1) - 1;
    if (middleFirst > middleLast) {
        // None: every row is an end row.
        middleFirst = bottom + 1;
        middleLast = bottom;
    }
    auto middleRow = [&](int y) {
        double t = y - y1;
        double u = x1 + (dx * t - reach) * invDy, v = x1 + (dx * t + reach) * invDy;
        return std::pair{std::min(u, v), std::max(u, v)};
    };
    int y = top;
    for (; y < middleFirst && y <= bottom; y++)
        endRow(y);
    if (y <= middleLast && std::abs(dx) == std::abs(dy) &&
        std::max({std::abs(x1), std::abs(y1), std::abs(x2), std::abs(y2)}) < kNearWide) {
        // At 45 degrees the band is the same on every row, one pixel further along: the
        // middle rows' spans are the first one's, moved, with no arithmetic per row.
        auto [lo, hi] = middleRow(y);
        auto [left, right] = rowEnds(y, lo, hi, -2 * kNearWide, 2 * kNearWide);
        const int step = (dx > 0) == (dy > 0) ? 1 : -1;
        for (; y <= middleLast; y++, left += step, right += step) {
            int l = std::max(left, c.clip.left), r = std::min(right, c.clip.right);
            if (l <= r)
                Span(c, op, y, l, r);
        }
    }
    for (; y <= middleLast; y++) {
        auto [lo, hi] = middleRow(y);
        fillRow(y, lo, hi);
    }
    for (; y <= bottom; y++)
        endRow(y);
}

} // namespace

Painter::Painter(const Surface& surface) : fSurface(surface)
{
    fClip = fSurface.IsValid() ? fSurface.Bounds() : IntRect{};
}

double Painter::Device(float unit, float origin) const
{
    // The centre of the unit pixel's block: s * u + (s - 1) / 2; just u + origin at scale 1.
    return (double(unit) + origin) * fScale + (fScale - 1) / 2.0;
}

void Painter::SetOrigin(float x, float y)
{
    fOriginX = x;
    fOriginY = y;
}

void Painter::SetClip(const IntRect& clip)
{
    fClip = fSurface.IsValid() ? clip.Intersect(fSurface.Bounds()) : IntRect{};
}

void Painter::SetFont(FontFace* face, float size)
{
    fFace = face;
    fFontSize = size;
}

DeferredFill* Painter::ActiveDeferred() const
{
    return fDeferred != nullptr && fDeferred->Active() && fDeferred->Target().bits == fSurface.bits
               ? fDeferred
               : nullptr;
}

void Painter::SettleDeferred() const
{
    if (DeferredFill* fill = ActiveDeferred())
        fill->Flush();
}

template <class Body> void Painter::WithInk(const Body& body) const
{
    Canvas canvas{fSurface.bits, size_t(fSurface.bytesPerRow), fClip};
    uint32_t ink = PackPixel({fHigh.red, fHigh.green, fHigh.blue, 255});
    SettleDeferred();
    if (fMode == Mode::Copy || fMode == Mode::Over ||
        (fMode == Mode::Alpha && fHigh.alpha == 255)) {
        body(canvas, pixel::Store{ink});
        return;
    }
    if (fMode == Mode::Blend)
        body(canvas, pixel::Halve{ink});
    else if (fHigh.alpha != 0)
        body(canvas, pixel::Blend{ink, fHigh.alpha});
}

void Painter::FillRect(float left, float top, float right, float bottom)
{
    double l = double(left) + fOriginX, r = double(right) + fOriginX;
    double t = double(top) + fOriginY, b = double(bottom) + fOriginY;
    if (!Finite(l, r) || !Finite(t, b) || l > r || t > b || fClip.IsEmpty())
        return;
    // The right and bottom edges take in the rest of their unit's block.
    const double s = fScale, rest = fScale - 1;
    int x0 = CeilWithin(s * l, fClip.left, fClip.right + 1);
    int x1 = FloorWithin(s * r + rest, fClip.left - 1, fClip.right);
    int y0 = CeilWithin(s * t, fClip.top, fClip.bottom + 1);
    int y1 = FloorWithin(s * b + rest, fClip.top - 1, fClip.bottom);
    if (x0 > x1 || y0 > y1)
        return;
    // An opaque fill over all of the held-back fill leaves nothing of it to show.
    if (DeferredFill* fill = ActiveDeferred()) {
        bool opaque = fMode == Mode::Copy || fMode == Mode::Over ||
                      (fMode == Mode::Alpha && fHigh.alpha == 255);
        if (opaque && IntRect{x0, y0, x1, y1}.Intersect(fill->Area()) == fill->Area())
            fill->Cancel();
    }
    WithInk([&](const Canvas& c, const auto& op) { FillBox(c, op, x0, y0, x1, y1); });
}

void Painter::FillBoxes(const IntRect* boxes, size_t count)
{
    if (fClip.IsEmpty())
        return;
    WithInk([&](const Canvas& c, const auto& op) {
        for (size_t i = 0; i < count; i++) {
            IntRect box = boxes[i].Intersect(fClip);
            if (!box.IsEmpty())
                FillBox(c, op, box.left, box.top, box.right, box.bottom);
        }
    });
}

void Painter::FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3)
{
    double px[3] = {Device(x1, fOriginX), Device(x2, fOriginX), Device(x3, fOriginX)};
    double py[3] = {Device(y1, fOriginY), Device(y2, fOriginY), Device(y3, fOriginY)};
    for (int i = 0; i < 3; i++) {
        if (!Finite(px[i], py[i]))
            return;
    }
    if (fClip.IsEmpty())
        return;
    int64_t x[3], y[3];
    for (int i = 0; i < 3; i++) {
        x[i] = ToFixed(px[i]);
        y[i] = ToFixed(py[i]);
    }
    WithInk([&](const Canvas& c, const auto& op) { FillTriangleSpans(c, op, x, y); });
}

void Painter::StrokeLine(float x1, float y1, float x2, float y2)
{
    double ax = Device(x1, fOriginX), ay = Device(y1, fOriginY);
    double bx = Device(x2, fOriginX), by = Device(y2, fOriginY);
    if (!Finite(ax, ay) || !Finite(bx, by) || fClip.IsEmpty())
        return;
    if (fPenSize > 1) {
        double radius = std::min(double(fPenSize) * fScale, kMaxPen) / 2;
        WithInk([&](const Canvas& c, const auto& op) { WideLine(c, op, ax, ay, bx, by, radius); });
    } else if (fScale > 1) {
        // A one-unit line at device resolution. Along an axis it is the row or column of its
        // unit blocks, filled as one box; otherwise the band one unit wide between the centres
        // of its end blocks. Either way each pixel is written once, as Blend mode needs.
        const int s = fScale;
        const double half = (s - 1) / 2.0;
        if (ax == bx || ay == by) {
            int64_t l = std::max<int64_t>(RoundToPixel(std::min(ax, bx) - half), fClip.left);
            int64_t r =
                std::min<int64_t>(RoundToPixel(std::max(ax, bx) - half) + s - 1, fClip.right);
            int64_t t = std::max<int64_t>(RoundToPixel(std::min(ay, by) - half), fClip.top);
            int64_t b =
                std::min<int64_t>(RoundToPixel(std::max(ay, by) - half) + s - 1, fClip.bottom);
            if (l <= r && t <= b)
                WithInk([&](const Canvas& c, const auto& op) {
                    FillBox(c, op, int(l), int(t), int(r), int(b));
                });
            return;
        }
        WithInk([&](const Canvas& c, const auto& op) { WideLine(c, op, ax, ay, bx, by, s / 2.0); });
    } else {
        WithInk([&](const Canvas& c, const auto& op) {
            ThinLine(c, op, RoundToPixel(ax), RoundToPixel(ay), RoundToPixel(bx), RoundToPixel(by));
        });
    }
}

} // namespace render
