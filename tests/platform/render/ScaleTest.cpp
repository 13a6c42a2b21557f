// Drawing at a scale: unit rules kept as device blocks, shapes and text at device resolution,
// and the smooth picture scaler.
#include <FontFace.h>
#include <ImageScaler.h>
#include <TestCanvas.h>

#include <gtest/gtest.h>

#include <vector>

namespace render::test {
namespace {

constexpr Color kInk = {200, 40, 40, 255};

Painter ScaledPainter(TestCanvas& canvas, int scale)
{
    Painter painter(canvas.Target());
    painter.SetScale(scale);
    painter.SetHighColor(kInk);
    return painter;
}

TEST(ScaledShapeTest, RectanglesAndOneUnitLinesCoverWholeBlocks)
{
    // Inclusive edges in units: each unit pixel is a scale by scale block, so a one-unit line
    // is scale device pixels wide. The origin is in units too.
    struct Case
    {
        int scale;
        bool line;
        float x1, y1, x2, y2;
        int left, top, right, bottom;
    };
    const Case cases[] = {
        {2, false, 1, 1, 3, 2, 2, 2, 7, 5},
        {3, false, 0, 0, 0, 0, 0, 0, 2, 2},
        // A half unit reaches the device pixels past the block's middle.
        {2, false, 0.5f, 0.5f, 1, 1, 1, 1, 3, 3},
        {2, true, 1, 2, 9, 2, 2, 4, 19, 5},
        {2, true, 3, 9, 3, 1, 6, 2, 7, 19},
        {3, true, 0, 0, 5, 0, 0, 0, 17, 2},
        {4, true, 1, 1, 1, 5, 4, 4, 7, 23},
        {4, true, 6, 2, 0, 2, 0, 8, 27, 11},
    };
    for (const Case& c : cases) {
        TestCanvas canvas(40, 40);
        Painter painter = ScaledPainter(canvas, c.scale);
        painter.SetOrigin(0, 0);
        if (c.line)
            painter.StrokeLine(c.x1, c.y1, c.x2, c.y2);
        else
            painter.FillRect(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(canvas.Changed(), RectSet(c.left, c.top, c.right, c.bottom))
            << "scale " << c.scale << (c.line ? " line " : " rect ") << c.x1 << "," << c.y1
            << " to " << c.x2 << "," << c.y2;
        EXPECT_TRUE(canvas.GuardIntact());
    }
    TestCanvas canvas(40, 40);
    Painter painter = ScaledPainter(canvas, 2);
    painter.SetOrigin(5, 3);
    painter.FillRect(0, 0, 1, 1);
    EXPECT_EQ(canvas.Changed(), RectSet(10, 6, 13, 9));
}

TEST(ScaledShapeTest, OneUnitLinesWriteEachPixelOnceInBlendMode)
{
    // Blend averages with what is there, so a pixel written twice would come out nearer the
    // ink than the one average of paper and ink.
    const Color average = {105, 30, 35, 255};
    for (bool diagonal : {false, true}) {
        TestCanvas canvas(40, 40);
        Painter painter = ScaledPainter(canvas, 2);
        painter.SetMode(Mode::Blend);
        painter.StrokeLine(2, 3, 15, diagonal ? 12 : 3);
        PixelSet changed = canvas.Changed();
        ASSERT_FALSE(changed.empty());
        for (auto [x, y] : changed)
            ASSERT_EQ(canvas.At(x, y).red, average.red)
                << x << "," << y << " diagonal " << diagonal;
    }
}

TEST(ScaledShapeTest, TrianglesAreDrawnAtDeviceResolution)
{
    // Corners sit at the centres of their blocks: (0, 0), (10, 0), (0, 10) in units are
    // (0.5, 0.5), (20.5, 0.5), (0.5, 20.5) in device pixels, and the long edge steps one
    // device pixel at a time rather than in blocks.
    TestCanvas canvas(30, 30);
    Painter painter = ScaledPainter(canvas, 2);
    painter.FillTriangle(0, 0, 10, 0, 0, 10);
    PixelSet expected;
    for (int y = 1; y < 30; y++)
        for (int x = 1; x < 30; x++)
            if (x + y <= 21)
                expected.insert({x, y});
    EXPECT_EQ(canvas.Changed(), expected);
}

TEST(ScaledShapeTest, WidePensAndDiagonalsScaleTheirWidth)
{
    // A diagonal one-unit line is a band about two device pixels across; a pen of 3 units
    // about six. Counted on a row through the middle of a long diagonal.
    for (float pen : {1.0f, 3.0f}) {
        TestCanvas canvas(60, 60);
        Painter painter = ScaledPainter(canvas, 2);
        painter.SetPenSize(pen);
        painter.StrokeLine(2, 2, 27, 27);
        int across = 0;
        for (int x = 0; x < 60; x++)
            across += canvas.At(x, 30) == kInk;
        EXPECT_GE(across, int(2 * pen * 1.41f) - 1) << "pen " << pen;
        EXPECT_LE(across, int(2 * pen * 1.41f) + 2) << "pen " << pen;
    }
}

TEST(ScaledTextTest, GlyphsAreRasterisedAtScaleTimesTheirSize)
{
    // At scale 2 a 12-point digit is the 24-point glyph itself, at twice its place, while the
    // advance comes back in units.
    FontFace* face = FontFace::Bold();
    ASSERT_NE(face, nullptr) << FontFace::LoadError();
    TestCanvas scaled(80, 60, {255, 255, 255, 255});
    Painter painter = ScaledPainter(scaled, 2);
    painter.SetFont(face, 12);
    float advance = painter.DrawString("48", 5, 20);
    EXPECT_FLOAT_EQ(advance, face->StringWidth("48", 12));

    // The same text in device pixels, placed glyph by glyph where the scaled painter puts
    // them: at twice each unit pen position.
    TestCanvas plain(80, 60, {255, 255, 255, 255});
    Painter reference(plain.Target());
    reference.SetHighColor(kInk);
    reference.SetFont(face, 24);
    reference.DrawString("4", 10, 40);
    reference.DrawString("8", 2 * (5 + face->StringWidth("4", 12)), 40);
    ASSERT_FALSE(plain.Changed({255, 255, 255, 255}).empty());
    for (int y = 0; y < 60; y++)
        for (int x = 0; x < 80; x++)
            ASSERT_EQ(scaled.At(x, y), plain.At(x, y)) << x << "," << y;
}

TEST(ImageScalerTest, ColoursBlendSmoothlyAndTheTransparentKeyStaysSharp)
{
    // Black, white and the key in a row: doubled, black fades into white over the middle
    // pixels, and the key's two device pixels are the key exactly, tinting nothing.
    const Color black = {0, 0, 0, 255}, white = {255, 255, 255, 255};
    std::vector<uint32_t> source = {PackPixel(black), PackPixel(white),
                                    PackPixel(kTransparentColor)};
    std::vector<uint32_t> scaled(6 * 2);
    Surface from{reinterpret_cast<uint8_t*>(source.data()), 3, 1, 12};
    Surface to{reinterpret_cast<uint8_t*>(scaled.data()), 6, 2, 24};
    ScaleImage(from, 2, to);
    for (int y = 0; y < 2; y++) {
        EXPECT_EQ(to.PixelAt(0, y), black);
        Color rising = to.PixelAt(1, y), high = to.PixelAt(2, y);
        EXPECT_GT(rising.red, 0);
        EXPECT_LT(rising.red, high.red);
        EXPECT_LT(high.red, 255);
        EXPECT_EQ(to.PixelAt(3, y), white);
        EXPECT_EQ(to.PixelAt(4, y), kTransparentColor);
        EXPECT_EQ(to.PixelAt(5, y), kTransparentColor);
    }
    // A destination of the wrong size is left alone.
    std::vector<uint32_t> wrong(4, 7);
    ScaleImage(from, 2, {reinterpret_cast<uint8_t*>(wrong.data()), 2, 2, 8});
    EXPECT_EQ(wrong, std::vector<uint32_t>(4, 7));
}

} // namespace
} // namespace render::test
