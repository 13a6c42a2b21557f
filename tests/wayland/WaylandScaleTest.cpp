// The game under a compositor whose output has two pixels to each of its points: drawn at that
// scale and shown pixel for pixel, whether the scale comes from the output alone or GDK_SCALE
// says the same; and on an output of scale 1, GDK_SCALE=2 gives twice the window.
#include "WaylandGameTest.h"

#include <cstdlib>

namespace {

class WaylandScale : public WaylandGameTest
{
protected:
    int OutputScale() const override { return 2; }
    void TearDown() override
    {
        unsetenv("GDK_SCALE");
        WaylandGameTest::TearDown();
    }

    // Starts the game and checks it at scale 2 on this output.
    void StartAndCheckTwiceTheSize();
};

class WaylandScaleOne : public WaylandScale
{
protected:
    int OutputScale() const override { return 1; }
};

void WaylandScale::StartAndCheckTwiceTheSize()
{
    ASSERT_TRUE(StartGame());
    std::optional<Image> shot = Shot();
    ASSERT_TRUE(shot);
    // The compositor lists windows in its points, each the output's scale of pixels wide.
    ASSERT_EQ(shot->Width(), WaylandCompositor::kScreenWidth * OutputScale());
    CheckTwiceTheSizeAndPlay(OutputScale());
}

TEST_F(WaylandScale, TheOutputsScaleDrawsTheWindowAtItPixelForPixel)
{
    StartAndCheckTwiceTheSize();
}

TEST_F(WaylandScale, GdkScaleOfTheSameIsNotAppliedTwice)
{
    setenv("GDK_SCALE", "2", 1);
    StartAndCheckTwiceTheSize();
}

TEST_F(WaylandScaleOne, GdkScaleOf2DoublesTheWindow)
{
    setenv("GDK_SCALE", "2", 1);
    StartAndCheckTwiceTheSize();
}

} // namespace
