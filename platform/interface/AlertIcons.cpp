// The alert icons: discs, a triangle and an octagon filled with per-pixel coverage.
#include <AlertIcons.h>

#include <View.h>

#include <cmath>
#include <functional>

namespace BPrivate {
namespace {

// Inside test in icon coordinates (0 to 32 across), pixel centres at half units.
using Shape = std::function<bool(float x, float y)>;

constexpr int kSamples = 4;

// Fills the shape with four by four samples a pixel: whole pixels in runs, edge pixels with
// the high colour's alpha set to their coverage, so the edges come out smooth on any ground.
void FillShape(BView* view, BPoint origin, rgb_color color, const Shape& inside)
{
    int size = int(kAlertIconSize);
    drawing_mode oldMode = view->DrawingMode();
    for (int y = 0; y < size; y++) {
        int runStart = -1;
        // The extra pass at x == size takes no samples, so its hits stay 0 and a run that reaches
        // the right edge is still flushed.
        for (int x = 0; x <= size; x++) {
            int hits = 0;
            if (x < size) {
                for (int sy = 0; sy < kSamples; sy++) {
                    for (int sx = 0; sx < kSamples; sx++) {
                        // Samples sit at the centres of a four by four grid: for x = 0 they fall
                        // at 0.125, 0.375, 0.625 and 0.875.
                        float px = x + (sx + 0.5f) / kSamples;
                        float py = y + (sy + 0.5f) / kSamples;
                        hits += inside(px, py) ? 1 : 0;
                    }
                }
            }
            bool full = hits == kSamples * kSamples;
            if (full && runStart < 0)
                runStart = x;
            // A run covers runStart to x - 1. Full pixels at 5, 6 and 7 with an edge pixel at 8
            // give one rectangle from 5 to 7, and pixel 8 is then drawn on its own below.
            if (!full && runStart >= 0) {
                view->SetDrawingMode(B_OP_COPY);
                view->SetHighColor(color);
                view->FillRect(
                    BRect(origin.x + runStart, origin.y + y, origin.x + x - 1, origin.y + y));
                runStart = -1;
            }
            if (!full && hits > 0) {
                rgb_color edge = color;
                // Coverage scales to alpha in integers: 8 hits of 16 give 255 * 8 / 16 = 127. A
                // full pixel never gets here, so the result stays below 255.
                edge.alpha = uint8(255 * hits / (kSamples * kSamples));
                view->SetDrawingMode(B_OP_ALPHA);
                view->SetHighColor(edge);
                view->FillRect(BRect(origin.x + x, origin.y + y, origin.x + x, origin.y + y));
            }
        }
    }
    // Only the drawing mode is put back. The view's high colour is left as the last fill set it,
    // so a caller must set its own before drawing on.
    view->SetDrawingMode(oldMode);
}

Shape Disc(float cx, float cy, float r)
{
    // The captures are copies because the returned function outlives this call's parameters.
    return [=](float x, float y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r; };
}

Shape Box(float left, float top, float right, float bottom)
{
    return [=](float x, float y) { return x >= left && x <= right && y >= top && y <= bottom; };
}

// Half-planes of the three edges, all taken the same way round.
Shape Triangle(BPoint a, BPoint b, BPoint c)
{
    // The sign of side tells which side of the line from p to q the point lies on. Accepting all
    // three signs either way lets the corners be given in either direction, and a zero counts as
    // inside, so the edges belong to the shape.
    return [=](float x, float y) {
        auto side = [&](BPoint p, BPoint q) {
            return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
        };
        float s1 = side(a, b);
        float s2 = side(b, c);
        float s3 = side(c, a);
        return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
    };
}

Shape Octagon(float cx, float cy, float r)
{
    // A regular octagon would cut its corners where dx + dy reaches r times the square root of 2;
    // the 0.98 cuts slightly deeper. With r = 15 the limit is about 20.79, so at dx = 15 the flat
    // side reaches about 5.79 either way from the middle.
    float cut = r * 1.414f * 0.98f;
    return [=](float x, float y) {
        float dx = std::fabs(x - cx);
        float dy = std::fabs(y - cy);
        return dx <= r && dy <= r && dx + dy <= cut;
    };
}

void DrawInfo(BView* view, BPoint o)
{
    FillShape(view, o, {66, 124, 196, 255}, Disc(16, 16, 15));
    rgb_color white = {255, 255, 255, 255};
    FillShape(view, o, white, Disc(16, 9, 2.3f));
    FillShape(view, o, white, Box(14, 13, 18, 25));
}

void DrawIdea(BView* view, BPoint o)
{
    // Later fills paint over earlier ones, so the order matters: the highlight must follow the
    // large disc, and the light band must follow the grey box it crosses.
    FillShape(view, o, {238, 194, 60, 255}, Disc(16, 13, 11));
    FillShape(view, o, {255, 244, 200, 255}, Disc(12, 9, 3));
    FillShape(view, o, {140, 140, 146, 255}, Box(11, 23, 21, 29));
    FillShape(view, o, {196, 196, 202, 255}, Box(11, 25.5f, 21, 26.5f));
    FillShape(view, o, {140, 140, 146, 255}, Box(13.5f, 29, 18.5f, 31));
}

void DrawWarning(BView* view, BPoint o)
{
    FillShape(view, o, {234, 170, 44, 255},
              Triangle(BPoint(16, 1.5f), BPoint(31, 29.5f), BPoint(1, 29.5f)));
    rgb_color dark = {64, 50, 24, 255};
    FillShape(view, o, dark, Box(14.5f, 10, 17.5f, 21));
    FillShape(view, o, dark, Disc(16, 25, 1.9f));
}

void DrawStop(BView* view, BPoint o)
{
    FillShape(view, o, {200, 62, 54, 255}, Octagon(16, 16, 15));
    // The half-unit edges soften the bar: in row 13 only the samples at 13.625 and 13.875 are
    // inside, which is 8 hits of 16. Row 18 gets the same half coverage.
    FillShape(view, o, {255, 255, 255, 255}, Box(8, 13.5f, 24, 18.5f));
}

} // namespace

void DrawAlertIcon(BView* view, alert_type type, BPoint leftTop)
{
    switch (type) {
    case B_INFO_ALERT:
        DrawInfo(view, leftTop);
        break;
    case B_IDEA_ALERT:
        DrawIdea(view, leftTop);
        break;
    case B_WARNING_ALERT:
        DrawWarning(view, leftTop);
        break;
    case B_STOP_ALERT:
        DrawStop(view, leftTop);
        break;
    case B_EMPTY_ALERT:
        break;
    }
}

} // namespace BPrivate
