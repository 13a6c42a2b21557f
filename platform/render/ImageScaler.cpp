// ImageScaler: bilinear enlargement that keeps the transparent colour a sharp key.
#include <ImageScaler.h>

#include <algorithm>
#include <cmath>

namespace render {

namespace {

// Alpha is left out of the test, so a pixel with the key's red, green and blue counts as key
// whatever its alpha.
bool IsKey(Color c)
{
    return c.red == kTransparentColor.red && c.green == kTransparentColor.green &&
           c.blue == kTransparentColor.blue;
}

} // namespace

void ScaleImage(const Surface& src, int scale, const Surface& dst)
{
    if (!src.IsValid() || !dst.IsValid() || scale < 1 || dst.width != src.width * scale ||
        dst.height != src.height * scale)
        return;
    for (int dy = 0; dy < dst.height; dy++) {
        // The source position of the device pixel's centre, held inside the picture.
        double sy = std::clamp((dy + 0.5) / scale - 0.5, 0.0, double(src.height - 1));
        // At scale 2, dy = 1 gives sy = 0.25: three quarters of row 0 and one quarter of row 1. On
        // the last row y1 equals y0, so no read passes the bottom.
        int y0 = int(sy), y1 = std::min(y0 + 1, src.height - 1);
        double fy = sy - y0;
        for (int dx = 0; dx < dst.width; dx++) {
            double sx = std::clamp((dx + 0.5) / scale - 0.5, 0.0, double(src.width - 1));
            int x0 = int(sx), x1 = std::min(x0 + 1, src.width - 1);
            double fx = sx - x0;
            // Integer division picks the nearest source pixel; copying it unfiltered keeps the
            // key's edge hard.
            if (IsKey(src.PixelAt(dx / scale, dy / scale))) {
                dst.SetPixel(dx, dy, src.PixelAt(dx / scale, dy / scale));
                continue;
            }
            const int xs[4] = {x0, x1, x0, x1}, ys[4] = {y0, y0, y1, y1};
            const double ws[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
            double sum[4] = {0, 0, 0, 0}, weight = 0;
            for (int i = 0; i < 4; i++) {
                Color c = src.PixelAt(xs[i], ys[i]);
                // Skipped key pixels leave weight below 1, so the sums are divided by it below.
                if (ws[i] == 0 || IsKey(c))
                    continue;
                sum[0] += ws[i] * c.red;
                sum[1] += ws[i] * c.green;
                sum[2] += ws[i] * c.blue;
                sum[3] += ws[i] * c.alpha;
                weight += ws[i];
            }
            // Never divides by zero: the nearest pixel is not key here and weighs more than 1/4.
            auto channel = [&](int i) { return uint8_t(std::lround(sum[i] / weight)); };
            dst.SetPixel(dx, dy, {channel(0), channel(1), channel(2), channel(3)});
        }
    }
}

} // namespace render
