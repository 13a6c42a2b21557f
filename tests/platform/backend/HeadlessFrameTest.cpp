// Headless presenting: only dirty rectangles reach the screen, and drag overlays are composited
// above the window's pixels at present time without ever entering them.
#include "../../common/HeadlessAppTest.h"
#include "RecordingWindow.h"

#include <Application.h>
#include <HeadlessTesting.h>

#include <gtest/gtest.h>

namespace {

constexpr render::Color kRed = {255, 0, 0, 255};
constexpr render::Color kBlue = {0, 0, 255, 255};
constexpr render::Color kGrey = {100, 100, 100, 255};
constexpr render::Color kGreen = {0, 180, 0, 255};

rgb_color Rgb(render::Color c)
{
    return make_color(c.red, c.green, c.blue, c.alpha);
}

class HeadlessFrameTest : public HeadlessAppTest
{
protected:
    HeadlessFrameTest() : HeadlessAppTest("application/x-vnd.test-frames") {}
    void SetUp() override
    {
        HeadlessAppTest::SetUp();
        fLog = std::make_shared<WindowLog>();
        // 100 by 80 pixels at 40, 30.
        fWindow = new RecordingWindow(BRect(40, 30, 139, 109), "frames", fLog);
        fWindow->Show();
        RunApp();
    }

    int64 PresentedPixels()
    {
        int64 presents = 0;
        int64 pixels = 0;
        EXPECT_TRUE(BPrivate::HeadlessPresentStats(fWindow->Id(), &presents, &pixels));
        return pixels;
    }
    rgb_color At(int x, int y) { return BPrivate::ReadPixel(fWindow->Id(), x, y); }

    std::shared_ptr<WindowLog> fLog;
    RecordingWindow* fWindow = nullptr;
};

TEST_F(HeadlessFrameTest, OnlyTheDirtyRectangleIsPresented)
{
    fWindow->Fill({0, 0, 99, 79}, kRed);
    fWindow->Present({0, 0, 99, 79});
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_EQ(At(0, 0), Rgb(kRed));
    EXPECT_EQ(At(99, 79), Rgb(kRed));
    EXPECT_EQ(At(100, 0), make_color(0, 0, 0, 0)); // outside the window
    EXPECT_EQ(BPrivate::ReadScreenPixel(40, 30), Rgb(kRed));
    EXPECT_EQ(BPrivate::ReadScreenPixel(39, 30), make_color(0, 0, 0));
    int64 before = PresentedPixels();

    // The whole frame turns blue, but only 10 by 10 pixels are handed over as dirty.
    fWindow->Fill({0, 0, 99, 79}, kBlue);
    fWindow->Present({10, 10, 19, 19});
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_EQ(At(10, 10), Rgb(kBlue));
    EXPECT_EQ(At(19, 19), Rgb(kBlue));
    EXPECT_EQ(At(9, 10), Rgb(kRed));
    EXPECT_EQ(At(20, 19), Rgb(kRed));
    EXPECT_EQ(At(10, 20), Rgb(kRed));
    EXPECT_EQ(PresentedPixels() - before, 100);

    // A dirty rectangle reaching past the frame is clipped to it.
    before = PresentedPixels();
    fWindow->Present({90, 70, 200, 200});
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_EQ(At(99, 79), Rgb(kBlue));
    EXPECT_EQ(PresentedPixels() - before, 100);
}

TEST_F(HeadlessFrameTest, OverlayIsBlendedAboveTheWindowAndLeavesItsPixelsAlone)
{
    fWindow->Fill({0, 0, 99, 79}, kGrey);
    fWindow->Present({0, 0, 99, 79});
    ASSERT_TRUE(BPrivate::WaitForIdle());

    std::vector<uint32_t> pixels(100, render::PackPixel({200, 50, 0, 255}));
    render::Surface image{reinterpret_cast<uint8_t*>(pixels.data()), 10, 10, 40};
    BPrivate::SetOverlay(fWindow->Id(), BPrivate::kDragOverlayLayer, &image, 5, 5,
                         render::Mode::Blend);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    // Blend: the per-channel average, rounded down.
    EXPECT_EQ(At(5, 5), make_color(150, 75, 50));
    EXPECT_EQ(At(14, 14), make_color(150, 75, 50));
    EXPECT_EQ(At(4, 5), Rgb(kGrey));
    EXPECT_EQ(At(15, 14), Rgb(kGrey));
    EXPECT_EQ(BPrivate::ReadScreenPixel(45, 35), make_color(150, 75, 50));

    // Moving presents the union of where it was and where it is: x 5..29, y 5..14.
    int64 before = PresentedPixels();
    BPrivate::MoveOverlay(fWindow->Id(), BPrivate::kDragOverlayLayer, 20, 5);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_EQ(PresentedPixels() - before, 25 * 10);
    EXPECT_EQ(At(5, 5), Rgb(kGrey));
    EXPECT_EQ(At(20, 5), make_color(150, 75, 50));

    // The window draws beneath the overlay: the overlay is composited over the new pixels.
    fWindow->Fill({20, 5, 29, 14}, kGreen);
    fWindow->Present({20, 5, 29, 14});
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_EQ(At(20, 5), make_color(100, 115, 0));

    // Gone again: the window's own pixels were never touched.
    BPrivate::ClearOverlay(fWindow->Id(), BPrivate::kDragOverlayLayer);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_EQ(At(20, 5), Rgb(kGreen));
    EXPECT_EQ(At(5, 5), Rgb(kGrey));
    EXPECT_EQ(fWindow->Frame().PixelAt(20, 5), kGreen);
}

TEST_F(HeadlessFrameTest, OverlaysOfSeveralLayersStackInLayerOrderAndGoOneByOne)
{
    fWindow->Fill({0, 0, 99, 79}, kGrey);
    fWindow->Present({0, 0, 99, 79});
    ASSERT_TRUE(BPrivate::WaitForIdle());

    std::vector<uint32_t> red(100, render::PackPixel({200, 0, 0, 255}));
    std::vector<uint32_t> blue(100, render::PackPixel({0, 0, 200, 255}));
    render::Surface redImage{reinterpret_cast<uint8_t*>(red.data()), 10, 10, 40};
    render::Surface blueImage{reinterpret_cast<uint8_t*>(blue.data()), 10, 10, 40};
    // Set top first: the order of the layers decides, not the order of the calls.
    BPrivate::SetOverlay(fWindow->Id(), 7, &blueImage, 15, 15, render::Mode::Copy);
    BPrivate::SetOverlay(fWindow->Id(), 3, &redImage, 10, 10, render::Mode::Copy);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_EQ(At(10, 10), make_color(200, 0, 0));
    EXPECT_EQ(At(16, 16), make_color(0, 0, 200));
    EXPECT_EQ(At(24, 24), make_color(0, 0, 200));

    BPrivate::ClearOverlay(fWindow->Id(), 7);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_EQ(At(16, 16), make_color(200, 0, 0));
    EXPECT_EQ(At(24, 24), Rgb(kGrey));
    BPrivate::ClearOverlay(fWindow->Id(), 3);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_EQ(At(10, 10), Rgb(kGrey));
}

TEST_F(HeadlessFrameTest, ResizedWindowTakesItsNewFrameWhole)
{
    BPrivate::ResizeWindow(fWindow->Id(), 149, 99);
    EXPECT_EQ(BPrivate::WindowFrame(fWindow->Id()), BRect(40, 30, 189, 129));
    std::vector<uint32_t> pixels(150 * 100, render::PackPixel(kBlue));
    render::Surface frame{reinterpret_cast<uint8_t*>(pixels.data()), 150, 100, 600};
    // Even a small dirty rectangle brings the whole frame of a new size.
    BPrivate::PresentFrame(fWindow->Id(), frame, {0, 0, 0, 0});
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_EQ(At(149, 99), Rgb(kBlue));
    EXPECT_EQ(At(150, 99), make_color(0, 0, 0, 0));
    EXPECT_EQ(BPrivate::ReadScreenPixel(189, 129), Rgb(kBlue));
}

} // namespace
