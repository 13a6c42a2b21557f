// Many random shapes, each held pixel by pixel against the rule it must follow, in each mode and
// under random clips: the fast span code must cover exactly the right pixels, once each.
#include <FontFace.h>
#include <TestCanvas.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <random>

namespace render::test {
namespace {

constexpr Color kInk = {200, 100, 50, 255};
constexpr int kSize = 48;

// A paper of distinct colours, so a pixel blended twice or left out shows.
Color PaperAt(int x, int y)
{
    return {uint8_t(x * 5 + y), uint8_t(255 - y * 5), uint8_t(x * 3 + y * 2), 255};
}

uint32_t Average(uint32_t a, uint32_t b)
{
    return (a & b) + (((a ^ b) & 0xfefefefe) >> 1);
}

void LayPaper(TestCanvas* canvas)
{
    for (int y = 0; y < kSize; y++)
        for (int x = 0; x < kSize; x++)
            canvas->Set(x, y, PaperAt(x, y));
}

// Draws with the painter over the paper in a mode, then checks every pixel: those the rule
// covers inside the clip carry the mode's result applied once, all others the paper.
void Check(Mode mode, const IntRect& clip, const std::function<void(Painter&)>& draw,
           const std::function<bool(int, int)>& covers)
{
    TestCanvas canvas(kSize, kSize);
    LayPaper(&canvas);
    Painter painter(canvas.Target());
    painter.SetClip(clip);
    painter.SetMode(mode);
    painter.SetHighColor(kInk);
    draw(painter);
    const uint32_t ink = PackPixel(kInk);
    int wrong = 0;
    for (int y = 0; y < kSize && wrong < 5; y++) {
        for (int x = 0; x < kSize && wrong < 5; x++) {
            uint32_t paper = PackPixel(PaperAt(x, y));
            uint32_t expected = paper;
            if (clip.Contains(x, y) && covers(x, y))
                expected = mode == Mode::Blend ? Average(ink, paper) : ink;
            uint32_t got = PackPixel(canvas.At(x, y));
            if (got != expected) {
                ADD_FAILURE() << "pixel " << x << "," << y << ": got " << std::hex << got
                              << " expected " << expected;
                wrong++;
            }
        }
    }
    EXPECT_TRUE(canvas.GuardIntact());
}

struct Random
{
    std::mt19937 engine{20240611};
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); }
    Mode AnyMode() { return Int(0, 1) ? Mode::Blend : Mode::Copy; }
    IntRect AnyClip()
    {
        if (Int(0, 2) == 0)
            return {0, 0, kSize - 1, kSize - 1};
        int l = Int(0, kSize - 1), t = Int(0, kSize - 1);
        return {l, t, Int(l, kSize - 1), Int(t, kSize - 1)};
    }
};

// Inside or on, by exact integer cross products in eighths of a pixel.
bool InTriangle(int x, int y, const int (&v)[6])
{
    long long px = 8 * x, py = 8 * y;
    bool positive = false, negative = false;
    for (int i = 0; i < 3; i++) {
        int j = (i + 1) % 3;
        long long cross = (long long)(v[2 * j] - v[2 * i]) * (py - v[2 * i + 1]) -
                          (long long)(v[2 * j + 1] - v[2 * i + 1]) * (px - v[2 * i]);
        positive |= cross > 0;
        negative |= cross < 0;
    }
    if (positive && negative)
        return false;
    if (positive || negative)
        return true;
    // All three crosses are zero: a flat triangle; the centre must lie within its extent.
    int minX = std::min({v[0], v[2], v[4]}), maxX = std::max({v[0], v[2], v[4]});
    int minY = std::min({v[1], v[3], v[5]}), maxY = std::max({v[1], v[3], v[5]});
    return px >= minX && px <= maxX && py >= minY && py <= maxY;
}

TEST(RandomShapeTest, TrianglesCoverTheCentresInsideOrOnOnce)
{
    Random random;
    for (int n = 0; n < 1500; n++) {
        int v[6];
        // Mostly corners on whole and half pixels, as views use; the rest on eighths.
        int grid = random.Int(0, 3) == 0 ? 1 : random.Int(0, 1) ? 8 : 4;
        for (int& c : v)
            c = random.Int(-10 * 8 / grid, (kSize + 10) * 8 / grid) * grid;
        if (n % 7 == 0) { // a long sliver, nearly flat
            v[4] = v[0] + random.Int(-1, 1) * grid;
            v[5] = v[1] + random.Int(-1, 1) * grid;
        }
        Mode mode = random.AnyMode();
        IntRect clip = random.AnyClip();
        SCOPED_TRACE(testing::Message() << "eighths " << v[0] << "," << v[1] << " " << v[2] << ","
                                        << v[3] << " " << v[4] << "," << v[5]);
        Check(
            mode, clip,
            [&](Painter& p) {
                p.FillTriangle(v[0] / 8.0f, v[1] / 8.0f, v[2] / 8.0f, v[3] / 8.0f, v[4] / 8.0f,
                               v[5] / 8.0f);
            },
            [&](int x, int y) { return InTriangle(x, y, v); });
        if (HasFailure())
            return;
    }
}

TEST(RandomShapeTest, RectanglesCoverTheCentresInsideOrOnOnce)
{
    Random random;
    for (int n = 0; n < 600; n++) {
        int q[4];
        for (int& c : q)
            c = random.Int(-40, (kSize + 5) * 4); // quarters of a pixel
        Mode mode = random.AnyMode();
        IntRect clip = random.AnyClip();
        SCOPED_TRACE(testing::Message()
                     << "quarters " << q[0] << "," << q[1] << " " << q[2] << "," << q[3]);
        Check(
            mode, clip,
            [&](Painter& p) { p.FillRect(q[0] / 4.0f, q[1] / 4.0f, q[2] / 4.0f, q[3] / 4.0f); },
            [&](int x, int y) {
                return 4 * x >= q[0] && 4 * x <= q[2] && 4 * y >= q[1] && 4 * y <= q[3];
            });
        if (HasFailure())
            return;
    }
}

// Bresenham as the painter defines it: from the lower end of the major axis, step i moves the
// minor coordinate by round-half-up(i * minor / major).
bool OnThinLine(int x, int y, const int (&e)[4])
{
    int ax = e[0], ay = e[1], bx = e[2], by = e[3];
    bool xMajor = std::abs(bx - ax) >= std::abs(by - ay);
    int m0 = xMajor ? ax : ay, n0 = xMajor ? ay : ax, m1 = xMajor ? bx : by, n1 = xMajor ? by : bx;
    if (m0 > m1) {
        std::swap(m0, m1);
        std::swap(n0, n1);
    }
    int m = xMajor ? x : y, n = xMajor ? y : x;
    if (m < m0 || m > m1)
        return false;
    int major = m1 - m0;
    if (major == 0)
        return n == n0;
    long long i = m - m0, minor = std::abs(n1 - n0);
    long long offset = (2 * i * minor + major) / (2 * major);
    return n == n0 + (n1 >= n0 ? offset : -offset);
}

// Within pen / 2 of the segment, in integers; ends in half pixels, so both sides are doubled.
bool NearSegment(int x, int y, const int (&h)[4], int pen)
{
    long long dx = h[2] - h[0], dy = h[3] - h[1], length2 = dx * dx + dy * dy;
    long long ox = 2 * x - h[0], oy = 2 * y - h[1];
    long long along = ox * dx + oy * dy;
    long long pen2 = (long long)pen * pen; // (2 * pen / 2)^2
    if (along <= 0)
        return ox * ox + oy * oy <= pen2;
    if (along >= length2) {
        long long ex = 2 * x - h[2], ey = 2 * y - h[3];
        return ex * ex + ey * ey <= pen2;
    }
    long long cross = dx * oy - dy * ox;
    return cross * cross <= pen2 * length2;
}

// Strokes the line of pen from h[0],h[1] to h[2],h[3] (in half pixels) under a random mode
// and clip; inside says which pixels it must cover.
void CheckLine(Random& random, int pen, const int (&h)[4],
               const std::function<bool(int x, int y)>& inside)
{
    Mode mode = random.AnyMode();
    IntRect clip = random.AnyClip();
    SCOPED_TRACE(testing::Message() << "pen " << pen << " half pixels " << h[0] << "," << h[1]
                                    << " to " << h[2] << "," << h[3]);
    Check(
        mode, clip,
        [&](Painter& p) {
            p.SetPenSize(float(pen));
            p.StrokeLine(h[0] / 2.0f, h[1] / 2.0f, h[2] / 2.0f, h[3] / 2.0f);
        },
        inside);
}

TEST(RandomShapeTest, LinesCoverTheirPixelsOnce)
{
    Random random;
    for (int n = 0; n < 1500; n++) {
        int e[4];
        for (int& c : e)
            c = random.Int(-8, kSize + 8);
        int kind = random.Int(0, 4);
        if (kind == 0)
            e[3] = e[1]; // horizontal
        else if (kind == 1)
            e[2] = e[0]; // vertical
        else if (kind == 2)
            e[3] = e[1] + (e[2] - e[0]) * (random.Int(0, 1) ? 1 : -1); // diagonal
        int pen = random.Int(1, 6);
        // Wide pens also get half-pixel ends.
        int h[4];
        for (int i = 0; i < 4; i++)
            h[i] = 2 * e[i] + (pen > 1 && random.Int(0, 3) == 0 ? random.Int(-1, 1) : 0);
        CheckLine(random, pen, h, [&](int x, int y) {
            return pen == 1 ? OnThinLine(x, y, e) : NearSegment(x, y, h, pen);
        });
        if (HasFailure())
            return;
    }
}

// 45-degree wide lines have a short way through their middle rows: long ones, both slopes,
// on whole and half pixels (scale 2 puts a face's diagonal ends on half pixels), under clips.
TEST(RandomShapeTest, FortyFiveDegreeWideLinesCoverTheirPixelsOnce)
{
    Random random;
    for (int n = 0; n < 1200; n++) {
        int pen = random.Int(2, 7), length = random.Int(1, 2 * kSize);
        int slope = random.Int(0, 1) ? 1 : -1, half = random.Int(0, 1);
        int h[4];
        h[0] = 2 * random.Int(-kSize, kSize) + half;
        h[1] = 2 * random.Int(-kSize / 2, kSize + kSize / 2) + half;
        h[2] = h[0] + 2 * length;
        h[3] = h[1] + 2 * length * slope;
        if (random.Int(0, 1)) { // drawn from the other end
            std::swap(h[0], h[2]);
            std::swap(h[1], h[3]);
        }
        CheckLine(random, pen, h, [&](int x, int y) { return NearSegment(x, y, h, pen); });
        if (HasFailure())
            return;
    }
}

// Text: each pixel is the ink mixed over the paper by the glyph's coverage, rounded.
TEST(RandomShapeTest, TextMixesEachPixelByItsCoverage)
{
    FontFace* face = FontFace::Bold();
    ASSERT_NE(face, nullptr);
    Random random;
    for (int n = 0; n < 60; n++) {
        char text[2] = {char('0' + random.Int(0, 9)), 0};
        float size = float(random.Int(10, 30));
        int penX = random.Int(-6, 30), baseline = random.Int(5, 45);
        Color ink = {uint8_t(random.Int(0, 255)), uint8_t(random.Int(0, 255)),
                     uint8_t(random.Int(0, 255)), uint8_t(random.Int(0, 255))};
        Mode mode = random.Int(0, 1) ? Mode::Alpha : Mode::Copy;
        IntRect clip = random.AnyClip();
        SCOPED_TRACE(testing::Message() << text << " at " << size << " mode " << int(mode));
        TestCanvas canvas(kSize, kSize);
        LayPaper(&canvas);
        Painter painter(canvas.Target());
        painter.SetClip(clip);
        painter.SetFont(face, size);
        painter.SetMode(mode);
        painter.SetHighColor(ink);
        painter.DrawString(text, float(penX), float(baseline));

        const Glyph* glyph = face->GlyphFor(uint32_t(text[0]), size);
        ASSERT_NE(glyph, nullptr);
        int left = penX + glyph->left, top = baseline - glyph->top;
        auto mix = [](int s, int d, int a) { return uint8_t((s * a + d * (255 - a) + 127) / 255); };
        for (int y = 0; y < kSize; y++) {
            for (int x = 0; x < kSize; x++) {
                Color paper = PaperAt(x, y), expected = paper;
                int gx = x - left, gy = y - top;
                if (clip.Contains(x, y) && gx >= 0 && gx < glyph->width && gy >= 0 &&
                    gy < glyph->height) {
                    int k = glyph->coverage[size_t(gy) * glyph->width + gx];
                    if (mode == Mode::Alpha)
                        k = (k * ink.alpha + 127) / 255;
                    if (k != 0)
                        expected = {mix(ink.red, paper.red, k), mix(ink.green, paper.green, k),
                                    mix(ink.blue, paper.blue, k), mix(255, paper.alpha, k)};
                }
                ASSERT_EQ(canvas.At(x, y), expected) << x << "," << y;
            }
        }
    }
}

} // namespace
} // namespace render::test
