// Drawing modes on known pixels, images in each mode, and tiling from an origin.
#include <TestCanvas.h>

#include <gtest/gtest.h>

#include <cmath>

namespace render::test {
namespace {

// Works out the exact quotient in floating point and rounds it to nearest. A tie cannot occur
// because 255 is odd, so the rounding direction at one half never matters. With alpha from 0 to
// 255 the result stays in a byte: Mixed(255, 40, 128) is 37720 / 255 = 147.9, giving 148.
uint8_t Mixed(int source, int destination, int alpha)
{
    return uint8_t(std::lround((source * alpha + destination * (255 - alpha)) / 255.0));
}

// The weight comes only from the alpha argument; source.alpha is ignored, so callers pass it
// themselves. The alpha channel is mixed as if the source were 255, which keeps an opaque
// destination opaque and lifts a clear one to the weight itself, 254 for alpha 254.
Color Over(Color source, Color destination, int alpha)
{
    return {Mixed(source.red, destination.red, alpha),
            Mixed(source.green, destination.green, alpha),
            Mixed(source.blue, destination.blue, alpha), Mixed(255, destination.alpha, alpha)};
}

// The sums are made in int, so 255 + 255 does not wrap, and the halves are cut down, not rounded:
// 255 and 0 give 127. Alpha is averaged like the other channels.
Color Averaged(Color a, Color b)
{
    return {uint8_t((a.red + b.red) / 2), uint8_t((a.green + b.green) / 2),
            uint8_t((a.blue + b.blue) / 2), uint8_t((a.alpha + b.alpha) / 2)};
}

// Expected result for shapes in Copy and Over, where the high colour's alpha is not used as a
// weight and the pixel ends with alpha 255.
Color Opaque(Color c)
{
    return {c.red, c.green, c.blue, 255};
}

// One row of the table: a canvas filled with under, drawn on in high, must hold expected wherever
// a shape lands.
struct ModeCase
{
    Mode mode;
    Color high;
    Color under;
    Color expected;
};

TEST(DrawingModeTest, ShapesOnKnownPixels)
{
    const Color under = {40, 90, 250, 255};
    // Same RGB as under but alpha 0, so a change to the destination's alpha shows in the result.
    const Color clear = {40, 90, 250, 0};
    const Color violet = {124, 33, 176, 0}; // a tile colour stored with alpha 0
    const Color grey = {90, 91, 93, 255};
    const Color half = {255, 0, 99, 128};
    const ModeCase cases[] = {
        {Mode::Copy, violet, under, Opaque(violet)},
        {Mode::Copy, half, under, Opaque(half)},
        {Mode::Over, violet, under, Opaque(violet)},
        {Mode::Blend, grey, under, Averaged(grey, under)},
        {Mode::Blend, {255, 255, 255, 255}, {0, 1, 254, 255}, {127, 128, 254, 255}},
        {Mode::Blend, {0, 0, 0, 255}, {201, 3, 255, 255}, {100, 1, 127, 255}},
        {Mode::Alpha, half, under, Over(half, under, 128)},
        {Mode::Alpha, {3, 200, 17, 1}, under, Over({3, 200, 17, 1}, under, 1)},
        {Mode::Alpha, {3, 200, 17, 254}, clear, Over({3, 200, 17, 254}, clear, 254)},
        {Mode::Alpha, grey, under, grey},
        {Mode::Alpha, violet, under, under},
    };
    for (const ModeCase& c : cases) {
        // The channels are cast to int because a uint8_t would be streamed as a character.
        SCOPED_TRACE(testing::Message()
                     << "mode " << int(c.mode) << " colour " << int(c.high.red) << ","
                     << int(c.high.green) << "," << int(c.high.blue) << "," << int(c.high.alpha));
        // Every primitive goes through the same writer; try a span, a triangle and lines.
        TestCanvas canvas(8, 8, c.under);
        Painter painter(canvas.Target());
        painter.SetMode(c.mode);
        painter.SetHighColor(c.high);
        // The shapes share no pixel, so even in Blend each checked pixel carries the mode's result
        // once. An overlap would make the expected values wrong.
        painter.FillRect(1, 1, 3, 1);
        // All three corners coincide, and the pixel centre they sit on must still be filled.
        painter.FillTriangle(5, 5, 5, 5, 5, 5);
        painter.StrokeLine(1, 3, 2, 4);
        // A zero-length stroke with pen 2 reaches centres up to one pixel away, which is why (6,
        // 1) is expected as well as (6, 2).
        painter.SetPenSize(2);
        painter.StrokeLine(6, 2, 6, 2);
        for (auto [x, y] : PixelSet{{1, 1}, {3, 1}, {5, 5}, {1, 3}, {2, 4}, {6, 2}, {6, 1}}) {
            Color got = canvas.At(x, y);
            EXPECT_EQ(got, c.expected)
                << x << "," << y << " got " << int(got.red) << "," << int(got.green) << ","
                << int(got.blue) << "," << int(got.alpha);
        }
        EXPECT_EQ(canvas.At(0, 0), c.under);
        // The first pixel past the rectangle's inclusive right edge at 3.
        EXPECT_EQ(canvas.At(4, 1), c.under);
    }
}

// Both strokes include (1, 1), so it goes from 200 to 100 to 50, while (2, 1) lies on the first
// stroke only and stops at 100.
TEST(DrawingModeTest, BlendTwiceOnACornerBlendsTwice)
{
    TestCanvas canvas(4, 4, {200, 200, 200, 255});
    Painter painter(canvas.Target());
    painter.SetMode(Mode::Blend);
    painter.SetHighColor({0, 0, 0, 255});
    painter.StrokeLine(1, 1, 3, 1);
    painter.StrokeLine(1, 1, 1, 3);
    EXPECT_EQ(canvas.At(1, 1), Color({50, 50, 50, 255}));
    EXPECT_EQ(canvas.At(2, 1), Color({100, 100, 100, 255}));
}

// A 4 x 2 picture: an opaque pixel, the transparent colour, a half-covering pixel, the
// transparent colour's RGB with full alpha, then fully clear, alpha 1, a near-opaque pixel and
// an opaque dark one.
class ImageTest : public testing::Test
{
protected:
    // Indexed by row, then column, so pixel (x, y) is kPicture[y][x].
    static constexpr Color kPicture[2][4] = {
        {{250, 10, 10, 255}, kTransparentColor, {0, 200, 0, 128}, {0x77, 0x74, 0x77, 255}},
        {{5, 6, 7, 0}, {255, 255, 255, 1}, {100, 50, 25, 254}, {1, 2, 3, 255}},
    };
    static constexpr Color kUnder = {60, 120, 180, 255};

    ImageTest() : fPicture(4, 2)
    {
        for (int y = 0; y < 2; y++)
            for (int x = 0; x < 4; x++)
                fPicture.Set(x, y, kPicture[y][x]);
    }

    TestCanvas fPicture;
};

TEST_F(ImageTest, EachModeOnKnownPixels)
{
    struct Case
    {
        Mode mode;
        Color (*expected)(Color source, Color under);
    };
    // Unlike shapes, images in Copy keep their own alpha, even 0. Only Over treats the transparent
    // colour specially; Copy and Blend use it like any other pixel.
    const Case cases[] = {
        {Mode::Copy, [](Color s, Color) { return s; }},
        {Mode::Over,
         [](Color s, Color u) {
             // The key is matched on RGB alone, so the fully opaque pixel with these values is
             // skipped too.
             if (s.red == 0x77 && s.green == 0x74 && s.blue == 0x77)
                 return u;
             return s.alpha == 255 ? s : Over(s, u, s.alpha);
         }},
        {Mode::Blend, [](Color s, Color u) { return Averaged(s, u); }},
        {Mode::Alpha, [](Color s, Color u) { return s.alpha == 255 ? s : Over(s, u, s.alpha); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << int(c.mode));
        TestCanvas canvas(8, 6, kUnder);
        Painter painter(canvas.Target());
        painter.SetMode(c.mode);
        painter.SetOrigin(1, 0);
        painter.DrawImage(fPicture.Target(), {0, 0, 3, 1}, 2, 3);
        for (int y = 0; y < 6; y++)
            for (int x = 0; x < 8; x++) {
                // The painter's origin (1, 0) is added to the position (2, 3), so the 4 x 2
                // picture covers columns 3 to 6 and rows 3 to 4.
                bool onPicture = x >= 3 && x <= 6 && y >= 3 && y <= 4;
                Color want = onPicture ? c.expected(kPicture[y - 3][x - 3], kUnder) : kUnder;
                EXPECT_EQ(canvas.At(x, y), want) << x << "," << y;
            }
    }
}

TEST_F(ImageTest, PartOfThePictureLandsWhereAsked)
{
    TestCanvas canvas(6, 6);
    Painter painter(canvas.Target());
    // Columns 2 and 3 of the bottom row, at (4, 0); a source rectangle reaching past the
    // picture is cut to it.
    painter.DrawImage(fPicture.Target(), {2, 1, 9, 5}, 4, 0);
    EXPECT_EQ(canvas.Changed(), RectSet(4, 0, 5, 0));
    EXPECT_EQ(canvas.At(4, 0), kPicture[1][2]);
    EXPECT_EQ(canvas.At(5, 0), kPicture[1][3]);
}

TEST_F(ImageTest, TilingRepeatsFromTheOrigin)
{
    struct Case
    {
        float originX, originY;
        IntRect area;
    };
    // The origin fixes the phase of the pattern and the area only limits where it shows, so an
    // origin may lie outside the area on either side.
    const Case cases[] = {
        {0, 0, {0, 0, 9, 6}},
        {1, -1, {0, 0, 9, 6}},
        {-7, 5, {2, 1, 8, 5}},
        {0, 0, {-20, -20, 40, 40}}, // reaching past every edge of the target
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.originX << "," << c.originY);
        TestCanvas canvas(10, 7);
        Painter painter(canvas.Target());
        painter.TileImage(fPicture.Target(), c.originX, c.originY, c.area);
        for (int y = 0; y < 7; y++)
            for (int x = 0; x < 10; x++) {
                // The remainder in C++ takes the sign of the dividend, so 4 is added before the
                // second one. With origin 1, x = 0 gives -1, then 3: the picture's last column
                // lies just left of the origin.
                int sx = ((x - int(c.originX)) % 4 + 4) % 4;
                int sy = ((y - int(c.originY)) % 2 + 2) % 2;
                Color want = c.area.Contains(x, y) ? kPicture[sy][sx] : kPaper;
                EXPECT_EQ(canvas.At(x, y), want) << x << "," << y;
            }
        // The loop reads only pixels inside the canvas, so a write past an edge has to be caught
        // separately.
        EXPECT_TRUE(canvas.GuardIntact());
    }
}

TEST_F(ImageTest, TilingUsesTheCurrentModeAndPainterOrigin)
{
    TestCanvas canvas(6, 3, kUnder);
    Painter painter(canvas.Target());
    painter.SetOrigin(2, 1);
    painter.SetMode(Mode::Blend);
    // The painter's origin shifts both the pattern and the area: columns 0 to 3 of row 0 land on
    // columns 2 to 5 of row 1, and x = 2 shows picture column 0.
    painter.TileImage(fPicture.Target(), 0, 0, {0, 0, 3, 0});
    for (int x = 0; x < 6; x++) {
        Color want = x >= 2 ? Averaged(kPicture[0][(x - 2) % 4], kUnder) : kUnder;
        EXPECT_EQ(canvas.At(x, 1), want) << x;
        EXPECT_EQ(canvas.At(x, 0), kUnder);
    }
}

} // namespace
} // namespace render::test
