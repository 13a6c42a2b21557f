// Clipping: no primitive writes outside the clip or the surface, whatever its coordinates.
#include <FontFace.h>
#include <TestCanvas.h>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace render::test {
namespace {

// Draws a table of oversized, inverted, huge, infinite and NaN shapes onto small canvases and
// checks which pixels were touched. Reaching builds the table as named closures, and two tests run
// each closure with a fresh canvas and painter, one limited only by the surface and one by a
// smaller clip. The remaining tests check that clipping keeps the surviving pixels in place, that
// SetClip cuts its rectangle to the surface, and that a malformed surface takes no drawing. An
// IntRect includes its right and bottom edges, so 20 pixels end at 19.
constexpr Color kInk = {250, 250, 0, 255};

// A draw may leave its pen size or font changed on the painter, so each run needs a painter of its
// own.
struct Primitive
{
    const char* name;
    std::function<void(Painter&)> draw;
};

// Shapes that reach past each edge of a 20 x 20 surface or clip, and absurd coordinates.
std::vector<Primitive> Reaching(const Surface& picture)
{
    // 1e30 is far beyond any int, and the product of two such values overflows float to infinity.
    // NaN fails every ordered comparison, so a plain min or max test may let it through.
    const float big = 1e30f, nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    return {
        {"rect over all", [](Painter& p) { p.FillRect(-50, -50, 70, 70); }},
        {"rect past left", [](Painter& p) { p.FillRect(-5, 5, 3, 8); }},
        {"rect past right", [](Painter& p) { p.FillRect(15, 5, 30, 8); }},
        {"rect past top", [](Painter& p) { p.FillRect(5, -9, 8, 2); }},
        {"rect past bottom", [](Painter& p) { p.FillRect(5, 17, 8, 25); }},
        {"rect huge", [=](Painter& p) { p.FillRect(-big, -big, big, big); }},
        {"boxes past every edge",
         [](Painter& p) {
             // The fourth box is one row tall but 2^31 + 1 pixels wide, which a 32-bit int cannot
             // hold. The last has its right and bottom before its left and top, so it is empty.
             const IntRect boxes[] = {{-5, -5, 30, 2},
                                      {15, 3, 40, 8},
                                      {4, -9, 6, 40},
                                      {-1 << 30, 12, 1 << 30, 12},
                                      {9, 9, 8, 8}};
             p.FillBoxes(boxes, 5);
         }},
        {"triangle over all", [](Painter& p) { p.FillTriangle(-40, -40, 90, 10, 10, 90); }},
        {"triangle huge", [=](Painter& p) { p.FillTriangle(-big, 0, big, -big, 0, big); }},
        {"triangle nan", [=](Painter& p) { p.FillTriangle(nan, 0, 10, 10, 0, 10); }},
        {"thin lines across",
         [](Painter& p) {
             p.StrokeLine(-10, 10, 30, 10);
             p.StrokeLine(10, -10, 10, 30);
             p.StrokeLine(-10, -8, 30, 32);
             p.StrokeLine(-3, 25, 25, -7);
         }},
        {"thin line huge", [=](Painter& p) { p.StrokeLine(-big, -big / 3, big, big / 2); }},
        {"wide lines across",
         [](Painter& p) {
             p.SetPenSize(3);
             p.StrokeLine(-10, 0, 30, 0);
             p.StrokeLine(19, -10, 19, 30);
             p.StrokeLine(-10, 25, 25, -10);
             p.SetPenSize(9);
             p.StrokeLine(0, 19, 19, 19);
         }},
        {"wide line huge pen",
         [=](Painter& p) {
             p.SetPenSize(inf);
             p.StrokeLine(3, 3, 4, 4);
             p.SetPenSize(big);
             p.StrokeLine(-big, 3, big, 4);
         }},
        {"line nan", [=](Painter& p) { p.StrokeLine(0, nan, 10, 10); }},
        {"text past the edges",
         [](Painter& p) {
             p.SetFont(FontFace::Bold(), 24);
             p.DrawString("80", -8, 12);
             p.DrawString("80", 12, 30);
             p.DrawString("8", 5, 8);
             p.DrawString("8", -1e9f, 1e9f);
         }},
        {"image past the edges",
         [picture](Painter& p) {
             p.DrawImage(picture, picture.Bounds(), -6, -6);
             p.DrawImage(picture, picture.Bounds(), 14, 14);
             // The source rectangle reaches far beyond the 12 x 12 picture on all sides.
             p.DrawImage(picture, {-100, -100, 100, 100}, 5, -20);
             p.DrawImage(picture, picture.Bounds(), 2e9f, -2e9f);
         }},
        {"tiles past the edges",
         [picture](Painter& p) {
             p.TileImage(picture, 3, 4, {-100, -100, 100, 100});
             // The offsets do not fit in a 32-bit int, nor does the area's width of about 4e9.
             // Stepping through it tile by tile before clipping would take some 333 million steps
             // a row.
             p.TileImage(picture, -1e12f, 1e12f, {-2000000000, 0, 2000000000, 30});
         }},
    };
}

TEST(ClipTest, NothingIsWrittenOutsideTheSurface)
{
    // The image closures copy only the Surface, which points at this canvas's pixels, so the
    // canvas must outlive the loop.
    TestCanvas picture(12, 12, {0, 255, 0, 255});
    for (const Primitive& primitive : Reaching(picture.Target())) {
        SCOPED_TRACE(primitive.name);
        for (Mode mode : {Mode::Copy, Mode::Blend, Mode::Alpha}) {
            TestCanvas canvas(20, 20);
            Painter painter(canvas.Target());
            painter.SetMode(mode);
            painter.SetHighColor(kInk);
            primitive.draw(painter);
            EXPECT_TRUE(canvas.GuardIntact()) << "mode " << int(mode);
        }
    }
}

TEST(ClipTest, NothingIsWrittenOutsideTheClip)
{
    TestCanvas picture(12, 12, {0, 255, 0, 255});
    // The clip stays clear of all four surface edges, so a shape cut at the surface instead of the
    // clip shows up as a stray pixel.
    const IntRect clip = {4, 5, 13, 11};
    for (const Primitive& primitive : Reaching(picture.Target())) {
        SCOPED_TRACE(primitive.name);
        TestCanvas canvas(20, 20);
        Painter painter(canvas.Target());
        painter.SetClip(clip);
        painter.SetHighColor(kInk);
        primitive.draw(painter);
        // Only changed pixels are tested, so a primitive that draws nothing, as the NaN ones may,
        // passes too.
        for (auto [x, y] : canvas.Changed())
            EXPECT_TRUE(clip.Contains(x, y)) << x << "," << y;
        EXPECT_TRUE(canvas.GuardIntact());
    }
}

TEST(ClipTest, ClippedShapesKeepTheirPixelsInsideTheClip)
{
    // Clipping cuts a shape; it must not move or reshape what remains.
    auto draw = [](TestCanvas& canvas, const IntRect* clip) {
        Painter painter(canvas.Target());
        if (clip != nullptr)
            painter.SetClip(*clip);
        painter.SetHighColor(kInk);
        painter.FillTriangle(1, 2, 18, 7, 6, 17);
        painter.SetPenSize(3);
        painter.StrokeLine(0, 19, 19, 3);
        painter.SetPenSize(1);
        painter.StrokeLine(2, 0, 13, 19);
    };
    TestCanvas whole(20, 20);
    draw(whole, nullptr);
    for (IntRect clip : {IntRect{5, 5, 12, 12}, IntRect{0, 0, 7, 19}, IntRect{9, 0, 19, 6},
                         IntRect{3, 14, 19, 19}}) {
        TestCanvas cut(20, 20);
        draw(cut, &clip);
        // Comparing whole sets catches a pixel missing inside the clip as well as an extra one
        // outside it.
        PixelSet expected;
        for (auto p : whole.Changed())
            if (clip.Contains(p.first, p.second))
                expected.insert(p);
        EXPECT_EQ(cut.Changed(), expected) << clip.left << "," << clip.top;
    }
}

TEST(ClipTest, ClipIsKeptInsideTheSurface)
{
    TestCanvas canvas(20, 10);
    Painter painter(canvas.Target());
    painter.SetClip({-5, 3, 40, 40});
    // On a 20 x 10 surface, left -5 becomes 0, right 40 becomes 19 and bottom 40 becomes 9, while
    // top 3 stays.
    EXPECT_EQ(painter.Clip(), IntRect({0, 3, 19, 9}));
    painter.SetClip({30, 30, 40, 40});
    EXPECT_TRUE(painter.Clip().IsEmpty());
    // An empty clip must mean that nothing is drawn, not that there is no clip.
    painter.FillRect(0, 0, 19, 9);
    EXPECT_TRUE(canvas.Changed().empty());
}

TEST(ClipTest, InvalidSurfaceDrawsNothing)
{
    TestCanvas canvas(8, 8);
    Surface target = canvas.Target();
    // In turn: no pixels, rows of 28 bytes where 8 four-byte pixels need 32, a negative width, and
    // a shifted start. The last is only 7 wide, so it still fits within each row.
    Surface broken[] = {{nullptr, 8, 8, target.bytesPerRow},
                        {target.bits, 8, 8, 8 * 4 - 4},
                        {target.bits, -1, 8, target.bytesPerRow},
                        {target.bits + 1, 7, 8, target.bytesPerRow}};
    for (const Surface& s : broken) {
        Painter painter(s);
        EXPECT_TRUE(painter.Clip().IsEmpty());
        // Setting a plausible clip afterwards must not make the surface drawable again.
        painter.SetClip({0, 0, 7, 7});
        painter.FillRect(0, 0, 7, 7);
        painter.DrawImage(target, target.Bounds(), 0, 0);
    }
    // One check after the loop is enough, since three of the four surfaces point into this canvas
    // and a write through them would remain visible.
    EXPECT_TRUE(canvas.Changed().empty());
    EXPECT_TRUE(canvas.GuardIntact());
}

} // namespace
} // namespace render::test
