// Pulling a window frame onto the default 1024 by 768 screen (frame 0, 0, 1023, 767).
#include <HeadlessTesting.h>
#include <Preferences.h>

#include <Screen.h>

#include <gtest/gtest.h>

namespace {

TEST(ConstrainWindowFrame, MovesAndClipsInItsOrder)
{
    struct Case
    {
        const char* label;
        BRect frame;
        BRect expected;
    };
    // Expected values follow from a 1023 by 767 frame: a negative left or top shifts the frame by
    // the whole part of its distance plus 5 or 15, so left -7.5 moves by 7 + 5 to 4.5. A frame too
    // wide becomes 5 to 1018, one too tall 15 to 762. The last case needs both rules: -50 moves by
    // 55 to 5, then the width of 1200 is clipped.
    const Case cases[] = {
        {"on screen: unchanged", BRect(100, 100, 500, 400), BRect(100, 100, 500, 400)},
        {"left and top exactly 0: no shift", BRect(0, 0, 400, 300), BRect(0, 0, 400, 300)},
        {"left -10, top -20: moved by 15, 35", BRect(-10, -20, 390, 280), BRect(5, 15, 405, 315)},
        {"left -7.5: moved by 7 + 5", BRect(-7.5f, 50, 392.5f, 350), BRect(4.5f, 50, 404.5f, 350)},
        {"top -0.5: moved by 0 + 15", BRect(50, -0.5f, 450, 299.5f), BRect(50, 14.5f, 450, 314.5f)},
        {"wider than the screen", BRect(30, 40, 1230, 440), BRect(5, 40, 1018, 440)},
        {"taller than the screen", BRect(30, 40, 430, 1000), BRect(30, 15, 430, 762)},
        {"as wide as the screen is not wider", BRect(0, 0, 1023, 100), BRect(0, 0, 1023, 100)},
        {"right edge beyond, width fits: only right moves", BRect(800, 100, 1200, 400),
         BRect(800, 100, 1018, 400)},
        {"bottom edge beyond, height fits: only bottom moves", BRect(100, 600, 500, 900),
         BRect(100, 600, 500, 762)},
        {"left beyond the right edge keeps its corner", BRect(1100, 100, 1500, 400),
         BRect(1100, 100, 1018, 400)},
        {"off the left and too wide", BRect(-50, 10, 1150, 200), BRect(5, 10, 1018, 200)},
    };
    for (const Case& c : cases) {
        BRect frame = c.frame;
        ConstrainWindowFrameToScreen(&frame);
        EXPECT_EQ(frame, c.expected) << c.label << ": got " << frame.left << ", " << frame.top
                                     << ", " << frame.right << ", " << frame.bottom;
    }
}

int sScreenQueries = 0;

BRect CountingScreen()
{
    ++sScreenQueries;
    return BRect(0, 0, 639, 479);
}

TEST(ConstrainWindowFrame, UsesTheMainScreensFrameAndIgnoresNull)
{
    BPrivate::SetScreenFrameProvider(&CountingScreen);
    sScreenQueries = 0;
    ConstrainWindowFrameToScreen(nullptr);
    // A null frame must return before the screen is asked for, so the counter stays at 0.
    EXPECT_EQ(sScreenQueries, 0);

    // The width of 300 fits into 639, so left stays at 600 and right is cut to 639 - 5 = 634.
    BRect frame(600, 100, 900, 200);
    ConstrainWindowFrameToScreen(&frame);
    EXPECT_EQ(sScreenQueries, 1);
    EXPECT_EQ(frame, BRect(600, 100, 634, 200));
    // The provider outlives this test, so it is taken out again before other tests rely on the
    // default screen.
    BPrivate::SetScreenFrameProvider(nullptr);
}

} // namespace
