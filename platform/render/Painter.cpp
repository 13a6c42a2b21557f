// The painter's state and its shapes: rectangles, triangles and lines, scan-converted to spans.
#include <Painter.h>

#include <PixelOps.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace render {

namespace {

using pixel::Word;

// Wide pens are held to this: far wider than any surface, small enough that the squared
// distances of the line test stay finite.
constexpr double kMaxPen = 1e6;
// Line ends are rounded to whole pixels and held within this, so that Bresenham's products
// fit comfortably in 64 bits.
constexpr int64_t kFarPixel = int64_t(1) << 29;

bool Finite(double a, double b)
{
    return std::isfinite(a) && std::isfinite(b);
}

// ceil(v) and floor(v), held within [lo, hi] before any conversion to int so that far-off
// coordinates cannot overflow.
int CeilWithin(double v, int lo, int hi)
{
    if (v <= lo)
        return lo;
    if (v >= hi)
        return hi;
    int i = int(v);
    return i < v ? i + 1 : i;
}

int FloorWithin(double v, int lo, int hi)
{
    if (v <= lo)
        return lo;
    if (v >= hi)
        return hi;
    int i = int(v);
    return i > v ? i - 1 : i;
}

int64_t RoundToPixel(double v)
{
    double r = std::floor(v + 0.5);
    return int64_t(std::clamp(r, double(-kFarPixel), double(kFarPixel)));
}

// One edge of a triangle, from (x, y) along (dx, dy). A point p lies on the inner side, or on
// the edge, when cross((dx, dy), p - (x, y)) >= 0.
struct Edge
{
    double x, y, dx, dy;
    double slope; // dx / dy, where dy != 0

    double Side(double px, double py) const { return dx * (py - y) - dy * (px - x); }
};

} // namespace

Painter::Painter(const Surface& surface) : fSurface(surface)
{
    fClip = fSurface.IsValid() ? fSurface.Bounds() : IntRect{};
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

// Fills [left, right] of row y, which the caller has clipped.
void Painter::FillSpan(int y, int left, int right)
{
    Word* row = reinterpret_cast<Word*>(fSurface.bits + size_t(y) * fSurface.bytesPerRow);
    Word* p = row + left;
    Word* end = row + right + 1;
    uint32_t ink = PackPixel({fHigh.red, fHigh.green, fHigh.blue, 255});
    switch (fMode) {
    case Mode::Copy:
    case Mode::Over:
        std::fill(p, end, ink);
        break;
    case Mode::Blend:
        for (; p < end; p++)
            *p = pixel::Average(ink, *p);
        break;
    case Mode::Alpha:
        if (fHigh.alpha == 255) {
            std::fill(p, end, ink);
        } else if (fHigh.alpha != 0) {
            for (; p < end; p++)
                *p = pixel::Mix(ink, *p, fHigh.alpha);
        }
        break;
    }
}

void Painter::PlotPixel(int x, int y)
{
    if (fClip.Contains(x, y))
        FillSpan(y, x, x);
}

void Painter::FillRect(float left, float top, float right, float bottom)
{
    double l = double(left) + fOriginX, r = double(right) + fOriginX;
    double t = double(top) + fOriginY, b = double(bottom) + fOriginY;
    if (!Finite(l, r) || !Finite(t, b) || l > r || t > b || fClip.IsEmpty())
        return;
    int x0 = CeilWithin(l, fClip.left, fClip.right + 1);
    int x1 = FloorWithin(r, fClip.left - 1, fClip.right);
    int y0 = CeilWithin(t, fClip.top, fClip.bottom + 1);
    int y1 = FloorWithin(b, fClip.top - 1, fClip.bottom);
    if (x0 > x1)
        return;
    for (int y = y0; y <= y1; y++)
        FillSpan(y, x0, x1);
}

void Painter::FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3)
{
    double px[3] = {double(x1) + fOriginX, double(x2) + fOriginX, double(x3) + fOriginX};
    double py[3] = {double(y1) + fOriginY, double(y2) + fOriginY, double(y3) + fOriginY};
    for (int i = 0; i < 3; i++) {
        if (!Finite(px[i], py[i]))
            return;
    }
    if (fClip.IsEmpty())
        return;

    // Wind the corners so that the inside is on every edge's non-negative side. A triangle
    // without area keeps its order: its edges then face both ways along one line, and what
    // passes all three tests is that line, cut to the bounding box below.
    double area = (px[1] - px[0]) * (py[2] - py[0]) - (py[1] - py[0]) * (px[2] - px[0]);
    if (area < 0) {
        std::swap(px[1], px[2]);
        std::swap(py[1], py[2]);
    }
    Edge edges[3];
    for (int i = 0; i < 3; i++) {
        int j = (i + 1) % 3;
        Edge& e = edges[i];
        e = {px[i], py[i], px[j] - px[i], py[j] - py[i], 0};
        if (e.dy != 0)
            e.slope = e.dx / e.dy;
    }

    auto [minX, maxX] = std::minmax({px[0], px[1], px[2]});
    auto [minY, maxY] = std::minmax({py[0], py[1], py[2]});
    int boxLeft = CeilWithin(minX, fClip.left, fClip.right + 1);
    int boxRight = FloorWithin(maxX, fClip.left - 1, fClip.right);
    int top = CeilWithin(minY, fClip.top, fClip.bottom + 1);
    int bottom = FloorWithin(maxY, fClip.top - 1, fClip.bottom);
    if (boxLeft > boxRight)
        return;

    for (int y = top; y <= bottom; y++) {
        int left = boxLeft, right = boxRight;
        for (const Edge& e : edges) {
            if (e.dy == 0) {
                // A horizontal edge admits the whole row or none of it.
                if (e.dx * (y - e.y) < 0)
                    left = right + 1;
                continue;
            }
            // The crossing with the row is computed in floating point and then settled by
            // the exact side test on the neighbouring pixel centres, so a centre that lies
            // on the edge is always inside.
            double cross = e.x + (y - e.y) * e.slope;
            if (e.dy < 0) {
                int x = CeilWithin(cross, fClip.left - 2, fClip.right + 2);
                if (e.Side(x - 1, y) >= 0)
                    x--;
                else if (e.Side(x, y) < 0)
                    x++;
                left = std::max(left, x);
            } else {
                int x = FloorWithin(cross, fClip.left - 2, fClip.right + 2);
                if (e.Side(x + 1, y) >= 0)
                    x++;
                else if (e.Side(x, y) < 0)
                    x--;
                right = std::min(right, x);
            }
        }
        if (left <= right)
            FillSpan(y, left, right);
    }
}

void Painter::StrokeLine(float x1, float y1, float x2, float y2)
{
    double ax = double(x1) + fOriginX, ay = double(y1) + fOriginY;
    double bx = double(x2) + fOriginX, by = double(y2) + fOriginY;
    if (!Finite(ax, ay) || !Finite(bx, by) || fClip.IsEmpty())
        return;
    if (fPenSize > 1)
        StrokeWide(ax, ay, bx, by, std::min(double(fPenSize), kMaxPen) / 2);
    else
        StrokeThin(ax, ay, bx, by);
}

// Bresenham's line between the rounded ends. The minor coordinate of step i along the major
// axis is round-half-up(i * minor / major), walked with an integer remainder; the line is
// always walked from its lower major end, so both directions give the same pixels. Only the
// steps inside the clip are visited.
void Painter::StrokeThin(double x1, double y1, double x2, double y2)
{
    int64_t ax = RoundToPixel(x1), ay = RoundToPixel(y1);
    int64_t bx = RoundToPixel(x2), by = RoundToPixel(y2);

    if (ay == by) {
        if (ay < fClip.top || ay > fClip.bottom)
            return;
        int64_t left = std::max<int64_t>(std::min(ax, bx), fClip.left);
        int64_t right = std::min<int64_t>(std::max(ax, bx), fClip.right);
        if (left <= right)
            FillSpan(int(ay), int(left), int(right));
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

    int64_t clipLow = xMajor ? fClip.left : fClip.top;
    int64_t clipHigh = xMajor ? fClip.right : fClip.bottom;
    int64_t first = std::max<int64_t>(0, clipLow - m0);
    int64_t last = std::min<int64_t>(major, clipHigh - m0);
    if (first > last)
        return;

    int64_t twoMajor = 2 * major;
    int64_t numerator = 2 * first * minor + major;
    int64_t n = n0 + step * (numerator / twoMajor);
    int64_t remainder = numerator % twoMajor;
    for (int64_t i = first; i <= last; i++) {
        int64_t m = m0 + i;
        if (xMajor)
            PlotPixel(int(m), int(std::clamp<int64_t>(n, INT32_MIN / 2, INT32_MAX / 2)));
        else
            PlotPixel(int(std::clamp<int64_t>(n, INT32_MIN / 2, INT32_MAX / 2)), int(m));
        remainder += 2 * minor;
        if (remainder >= twoMajor) {
            remainder -= twoMajor;
            n += step;
        }
    }
}

// The pixels whose centres lie within `radius` of the segment: a capsule, convex, so each row
// of it is one span. The span is estimated from the two end discs and the band between them,
// then its ends are settled by the exact distance test on pixel centres.
void Painter::StrokeWide(double x1, double y1, double x2, double y2, double radius)
{
    double dx = x2 - x1, dy = y2 - y1;
    double length2 = dx * dx + dy * dy;
    double radius2 = radius * radius;
    double reach = radius * std::sqrt(length2); // |cross| limit of the band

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

    int top = CeilWithin(std::min(y1, y2) - radius, fClip.top, fClip.bottom + 1);
    int bottom = FloorWithin(std::max(y1, y2) + radius, fClip.top - 1, fClip.bottom);
    // Slack for the estimate, so that a centre exactly on the outline is never lost to
    // rounding; the exact test trims it off again.
    const double slack = 1e-6;

    for (int y = top; y <= bottom; y++) {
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
            // Along the row, "along" = dx * x + a and "cross" = -dy * x + c.
            double a = -dx * x1 + (y - y1) * dy;
            double c = dx * (y - y1) + dy * x1;
            double bandLo = -INFINITY, bandHi = INFINITY;
            auto limit = [&](double k, double offset, double low, double high) {
                if (k == 0) {
                    if (offset < low || offset > high)
                        bandLo = INFINITY;
                    return;
                }
                double u = (low - offset) / k, v = (high - offset) / k;
                bandLo = std::max(bandLo, std::min(u, v));
                bandHi = std::min(bandHi, std::max(u, v));
            };
            limit(dx, a, 0, length2);
            limit(-dy, c, -reach, reach);
            if (bandLo <= bandHi) {
                lo = std::min(lo, bandLo);
                hi = std::max(hi, bandHi);
            }
        }
        if (!(lo <= hi))
            continue;

        int left = CeilWithin(lo - slack, fClip.left - 2, fClip.right + 2);
        int right = FloorWithin(hi + slack, fClip.left - 2, fClip.right + 2);
        for (int guard = 0; guard < 3 && left <= right && !inside(left, y); guard++)
            left++;
        for (int guard = 0; guard < 3 && right >= left && !inside(right, y); guard++)
            right--;
        left = std::max(left, fClip.left);
        right = std::min(right, fClip.right);
        if (left <= right)
            FillSpan(y, left, right);
    }
}

} // namespace render
