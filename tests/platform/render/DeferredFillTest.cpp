// A held-back fill must leave exactly the pixels that filling first would have left, whatever
// is drawn over it, and must not be written when an opaque fill covers it next.
#include <DeferredFill.h>
#include <FontFace.h>
#include <TestCanvas.h>

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace render::test {
namespace {

constexpr int kSize = 40;
constexpr Color kFill = {224, 224, 224, 255};

using Step = std::function<void(Painter&)>;

// A random drawing step: opaque and blending shapes in every mode, text and an image.
Step RandomStep(std::mt19937& engine, const TestCanvas& picture)
{
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); };
    auto coordinate = [&] { return float(pick(-12, 4 * kSize + 12)) / 4; };
    Color colour = {uint8_t(pick(0, 255)), uint8_t(pick(0, 255)), uint8_t(pick(0, 255)),
                    uint8_t(pick(0, 3) == 0 ? pick(0, 255) : 255)};
    Mode mode = Mode(pick(0, 5) < 3 ? 0 : pick(1, 3));
    float pen = float(pick(1, 4));
    int kind = pick(0, 6);
    float v[6];
    for (float& c : v)
        c = coordinate();
    Surface image = const_cast<TestCanvas&>(picture).Target();
    return [=](Painter& p) {
        p.SetHighColor(colour);
        p.SetMode(mode);
        p.SetPenSize(pen);
        switch (kind) {
        case 0:
            p.FillRect(std::min(v[0], v[2]), std::min(v[1], v[3]), std::max(v[0], v[2]),
                       std::max(v[1], v[3]));
            break;
        case 1:
        case 2:
            p.FillTriangle(v[0], v[1], v[2], v[3], v[4], v[5]);
            break;
        case 3:
        case 4:
            p.StrokeLine(v[0], v[1], v[2], v[3]);
            break;
        case 5:
            p.SetFont(FontFace::Bold(), 14);
            p.DrawString("7", v[0], v[1]);
            break;
        default:
            p.DrawImage(image, image.Bounds(), v[0], v[1]);
            break;
        }
    };
}

// Runs the steps with a new painter for each, as views do, after an opaque fill of area:
// written at once, or held back and flushed at the end.
TestCanvas Draw(const IntRect& area, const IntRect& clip, const std::vector<Step>& steps,
                bool deferred)
{
    TestCanvas canvas(kSize, kSize);
    DeferredFill fill;
    if (deferred) {
        fill.Begin(canvas.Target(), area, PackPixel(kFill));
    } else {
        Painter painter(canvas.Target());
        painter.SetHighColor(kFill);
        painter.FillRect(float(area.left), float(area.top), float(area.right), float(area.bottom));
    }
    for (const Step& step : steps) {
        Painter painter(canvas.Target());
        painter.SetClip(clip);
        painter.SetDeferredFill(deferred ? &fill : nullptr);
        step(painter);
    }
    fill.Flush();
    return canvas;
}

void ExpectSame(const TestCanvas& a, const TestCanvas& b)
{
    for (int y = 0; y < kSize; y++)
        for (int x = 0; x < kSize; x++)
            ASSERT_EQ(a.At(x, y), b.At(x, y)) << x << "," << y;
    EXPECT_TRUE(a.GuardIntact() && b.GuardIntact());
}

TEST(DeferredFillTest, RandomDrawingOverItEndsAsIfFilledFirst)
{
    std::mt19937 engine(7);
    TestCanvas picture(6, 5);
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 6; x++)
            picture.Set(x, y, {uint8_t(40 * x), uint8_t(50 * y), 99, uint8_t(x == 2 ? 0 : 60 * y)});
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(engine); };
    for (int n = 0; n < 400; n++) {
        int l = pick(-3, kSize), t = pick(-3, kSize);
        IntRect area = {l, t, pick(l, kSize + 3), pick(t, kSize + 3)};
        IntRect clip = pick(0, 1) ? IntRect{0, 0, kSize - 1, kSize - 1}
                                  : IntRect{pick(0, 10), pick(0, 10), pick(20, 45), pick(20, 45)};
        std::vector<Step> steps;
        int count = pick(0, 8);
        for (int i = 0; i < count; i++)
            steps.push_back(RandomStep(engine, picture));
        SCOPED_TRACE(testing::Message() << "case " << n);
        ExpectSame(Draw(area, clip, steps, false), Draw(area, clip, steps, true));
        if (HasFailure())
            return;
    }
}

// The tile face's order: view colour, base fill, four triangles meeting in the middle, wide
// and thin diagonals, outline, a blended rim and a label. The result is the same, and the
// held view colour is dropped, never written, because the base fill covers all of it.
TEST(DeferredFillTest, TileFaceDropsTheViewColourItCovers)
{
    const float e = 30, c = 15;
    std::vector<Step> face = {
        [&](Painter& p) {
            p.SetHighColor(kFill);
            p.FillRect(0, 0, e, e);
        },
        [&](Painter& p) {
            p.SetHighColor({224, 0, 0, 255});
            p.FillTriangle(0, 0, 0, e, c, c);
        },
        [&](Painter& p) {
            p.SetHighColor({0, 0, 0, 255});
            p.FillTriangle(0, e, e, e, c, c);
        },
        [&](Painter& p) {
            p.SetHighColor({63, 63, 255, 0});
            p.FillTriangle(e, e, e, 0, c, c);
        },
        [&](Painter& p) {
            p.SetHighColor({255, 255, 0, 255});
            p.FillTriangle(0, 0, e, 0, c, c);
        },
        [&](Painter& p) {
            p.SetPenSize(3);
            p.SetHighColor({90, 90, 90, 255});
            p.StrokeLine(0, 0, e, e);
        },
        [&](Painter& p) {
            p.SetHighColor({255, 255, 255, 255});
            p.StrokeLine(0, e, e, 0);
        },
        [&](Painter& p) {
            p.SetHighColor({90, 90, 90, 255});
            p.StrokeLine(0, 0, 0, e);
        },
        [&](Painter& p) {
            p.SetMode(Mode::Blend);
            p.SetHighColor({0, 0, 0, 255});
            p.StrokeLine(1, e - 1, e - 1, e - 1);
        },
        [&](Painter& p) {
            p.SetMode(Mode::Alpha);
            p.SetFont(FontFace::Bold(), 12);
            p.DrawString("4", 4, 20);
        },
    };
    const IntRect area = {0, 0, int(e), int(e)};
    const IntRect all = {0, 0, kSize - 1, kSize - 1};
    ExpectSame(Draw(area, all, face, false), Draw(area, all, face, true));

    // In alpha mode with an opaque colour, as the face is left, the base fill still covers.
    TestCanvas canvas(kSize, kSize);
    DeferredFill fill;
    fill.Begin(canvas.Target(), area, PackPixel({1, 2, 3, 255}));
    Painter painter(canvas.Target());
    painter.SetDeferredFill(&fill);
    painter.SetMode(Mode::Alpha);
    painter.SetHighColor(kFill);
    painter.FillRect(0, 0, e, e);
    EXPECT_FALSE(fill.Active());
    fill.Flush();
    EXPECT_EQ(canvas.Changed(), RectSet(0, 0, int(e), int(e)));
    for (auto [x, y] : canvas.Changed())
        ASSERT_EQ(canvas.At(x, y), kFill) << x << "," << y;
}

TEST(DeferredFillTest, OtherSurfacesAndFlushedFillsAreLeftAlone)
{
    TestCanvas canvas(kSize, kSize), other(kSize, kSize);
    DeferredFill fill;
    fill.Begin(canvas.Target(), {2, 2, 20, 20}, PackPixel(kFill));
    // A painter on another surface neither writes the fill there nor counts as covering it.
    Painter elsewhere(other.Target());
    elsewhere.SetDeferredFill(&fill);
    elsewhere.SetHighColor({9, 9, 9, 255});
    elsewhere.FillRect(0, 0, 30, 30);
    EXPECT_TRUE(fill.Active());
    EXPECT_EQ(other.At(25, 25), Color({9, 9, 9, 255}));
    EXPECT_EQ(canvas.At(10, 10), kPaper);
    fill.Flush();
    EXPECT_EQ(canvas.At(10, 10), kFill);
    EXPECT_EQ(canvas.At(21, 21), kPaper);
    // Once flushed, drawing goes straight to the pixels.
    Painter painter(canvas.Target());
    painter.SetDeferredFill(&fill);
    painter.SetMode(Mode::Blend);
    painter.SetHighColor({0, 0, 0, 255});
    painter.FillRect(10, 10, 10, 10);
    EXPECT_EQ(canvas.At(10, 10), Color({112, 112, 112, 255}));
}

} // namespace
} // namespace render::test
