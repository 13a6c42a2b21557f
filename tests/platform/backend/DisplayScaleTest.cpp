// The scale chosen at start from GDK_SCALE, the X server's Xft.dpi and the output's scale, and
// the units' mapping to SDL's window coordinates.
#include <DeviceUnits.h>
#include <DisplayScale.h>

#include <gtest/gtest.h>

namespace {

TEST(DisplayScaleTest, ChoosesByTheDesktopsConventions)
{
    struct Case
    {
        const char* gdkScale;
        const char* xftDpi;
        int outputScale;
        int expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, 0, 1},
        {"2", nullptr, 0, 2},
        {"4", "96", 1, 4},
        // GDK_SCALE outside 1..4 or not a whole number is ignored, not held to the range.
        {"5", "192", 0, 2},
        {"0", nullptr, 0, 1},
        {"1.5", "288", 0, 3},
        {" 2", nullptr, 0, 1},
        {"", nullptr, 3, 3},
        // Xft.dpi / 96 rounded with halves up, held to 1..4.
        {nullptr, "96", 0, 1},
        {nullptr, "143.9", 0, 1},
        {nullptr, "144", 0, 2},
        {nullptr, "192", 0, 2},
        {nullptr, "240", 0, 3},
        {nullptr, "1000", 0, 4},
        {nullptr, "20", 0, 1},
        // A resource that is no number counts as none: the output's scale is next.
        {nullptr, "high", 2, 2},
        {nullptr, "-192", 0, 1},
        {nullptr, "192dpi", 0, 1},
        {nullptr, nullptr, 2, 2},
        {nullptr, nullptr, 9, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BPrivate::ChooseDisplayScale(c.gdkScale, c.xftDpi, c.outputScale), c.expected)
            << "GDK_SCALE " << (c.gdkScale ? c.gdkScale : "(unset)") << ", Xft.dpi "
            << (c.xftDpi ? c.xftDpi : "(none)") << ", output " << c.outputScale;
    }
}

TEST(DisplayScaleTest, WindowsAreHighDensityOnlyWhenDrawnAtTheOutputsScale)
{
    struct Case
    {
        int scale;
        int outputScale;
        int expected;
    };
    // Drawn at another scale, a window is sized in device pixels and the compositor enlarges
    // it by the output's scale, as before; no output scale known (X) is no high density.
    const Case cases[] = {{1, 0, 1}, {2, 0, 1}, {1, 1, 1}, {2, 2, 2}, {3, 3, 3},
                          {1, 2, 1}, {2, 1, 1}, {3, 2, 1}, {4, 4, 4}};
    for (const Case& c : cases) {
        EXPECT_EQ(BPrivate::ChooseWindowScale(c.scale, c.outputScale), c.expected)
            << "scale " << c.scale << ", output " << c.outputScale;
    }
}

TEST(DisplayScaleTest, UnitsMapToWindowCoordinatesAndBack)
{
    struct Case
    {
        int scale;
        int windowScale;
        int coordinatesPerUnit;
    };
    // Device pixels per window coordinate: 1 (X, or Wayland at another scale) or the scale
    // itself (a high-density Wayland window, whose coordinates are units).
    for (const Case& c : {Case{1, 1, 1}, Case{2, 1, 2}, Case{2, 2, 1}, Case{3, 3, 1}}) {
        BPrivate::DeviceUnits units{c.scale, c.windowScale};
        SCOPED_TRACE(testing::Message() << "scale " << c.scale << ", window " << c.windowScale);
        // The 3x3 board at 60: 461 units wide.
        EXPECT_EQ(units.SizeToWindow(461), 461 * c.coordinatesPerUnit);
        EXPECT_EQ(units.SizeToUnits(461 * c.coordinatesPerUnit), 461);
        EXPECT_EQ(units.UnitsToWindow(120), 120 * c.coordinatesPerUnit);
        EXPECT_FLOAT_EQ(units.WindowToUnits(120 * c.coordinatesPerUnit), 120);
        EXPECT_EQ(units.SizeToUnits(0), 1);
        // Every window coordinate of unit 7 names a point within half a unit of its centre,
        // and none names a neighbour.
        for (int i = 0; i < c.coordinatesPerUnit; i++) {
            BPoint where = units.PointerInUnits(7 * c.coordinatesPerUnit + i, 0);
            EXPECT_GT(where.x, 6.5f);
            EXPECT_LT(where.x, 7.5f);
        }
        EXPECT_FLOAT_EQ(units.PointerInUnits(0, 0).x, units.PointerInUnits(0, 0).y);
    }
    // High density: a coordinate is one unit, named exactly.
    const BPrivate::DeviceUnits highDensity{2, 2};
    EXPECT_FLOAT_EQ(highDensity.PointerInUnits(7, 3).x, 7.0f);
    EXPECT_FLOAT_EQ(highDensity.PointerInUnits(7, 3).y, 3.0f);
}

} // namespace
