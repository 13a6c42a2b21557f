// The scale chosen at start from GDK_SCALE, the X server's Xft.dpi and the output's scale.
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

} // namespace
