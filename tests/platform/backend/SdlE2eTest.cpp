// The SDL backend on a real X server (Xvfb): a drawn frame reaches the screen, read back from
// a screenshot; and without any display the program says so and exits with status 1.
#include "RecordingWindow.h"
#include "XvfbServer.h"

#include <AppDefs.h>
#include <Application.h>
#include <HeadlessTesting.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <thread>

namespace {

rgb_color Rgb(render::Color c)
{
    return make_color(c.red, c.green, c.blue);
}

struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    rgb_color At(int x, int y) const
    {
        size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
        return make_color(rgb[i], rgb[i + 1], rgb[i + 2]);
    }
};

// Reads a binary PPM (P6, 8 bits) as ImageMagick writes it.
bool ReadPpm(const std::string& path, Image* image)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> image->width >> image->height >> max;
    if (!in || magic != "P6" || max != 255 || image->width <= 0 || image->height <= 0)
        return false;
    in.get();
    image->rgb.resize(size_t(image->width) * size_t(image->height) * 3);
    in.read(reinterpret_cast<char*>(image->rgb.data()), std::streamsize(image->rgb.size()));
    return bool(in);
}

bool Screenshot(const std::string& display, Image* image)
{
    std::string path = "/tmp/sdl-e2e-" + std::to_string(getpid()) + ".ppm";
    std::string command = "timeout 20 import -display " + display +
                          " -window root -depth 8 ppm:" + path + " 2>/dev/null";
    bool ok = std::system(command.c_str()) == 0 && ReadPpm(path, image);
    std::remove(path.c_str());
    return ok;
}

TEST(SdlE2eTest, WithoutADisplayTheProgramSaysSoAndExitsWithStatusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            BApplication app("application/x-vnd.test-no-display");
        },
        ::testing::ExitedWithCode(1), "^cannot open a display: .+\n$");
}

TEST(SdlE2eTest, APresentedFrameShowsOnTheRealScreen)
{
    if (FindProgram("Xvfb").empty() || FindProgram("import").empty())
        GTEST_SKIP() << "needs Xvfb and ImageMagick's import";
    XvfbServer xvfb;
    ASSERT_TRUE(xvfb.Start());
    setenv("DISPLAY", xvfb.Display().c_str(), 1);

    constexpr render::Color kRed = {220, 30, 30, 255};
    constexpr render::Color kBlue = {20, 40, 200, 255};
    constexpr render::Color kGreen = {10, 190, 60, 255};
    Image shot;
    bool shotTaken = false;
    bool idle = false;
    {
        BApplication app("application/x-vnd.test-sdl");
        auto log = std::make_shared<WindowLog>();
        // 200 by 150 at 100, 120: red left half, blue right half, a green square.
        auto* window = new RecordingWindow(BRect(100, 120, 299, 269), "sdl", log);
        window->Fill({0, 0, 99, 149}, kRed);
        window->Fill({100, 0, 199, 149}, kBlue);
        window->Fill({20, 20, 39, 39}, kGreen);
        window->Present({0, 0, 199, 149});
        window->Show();

        std::thread checker([&] {
            idle = BPrivate::WaitForIdle(10000000);
            // The X server may still be mapping the window; look again a few times.
            for (int attempt = 0; attempt < 20 && !shotTaken; attempt++) {
                if (Screenshot(xvfb.Display(), &shot) && shot.At(125, 145) == Rgb(kGreen))
                    shotTaken = true;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (!shotTaken)
                shotTaken = Screenshot(xvfb.Display(), &shot);
            be_app->PostMessage(B_QUIT_REQUESTED);
        });
        app.Run();
        checker.join();
        EXPECT_TRUE(log->deleted.load());
    }
    ASSERT_TRUE(idle);
    ASSERT_TRUE(shotTaken);
    ASSERT_EQ(shot.width, 1024);
    // Inside the window, at each colour; just outside it, the bare root window.
    EXPECT_EQ(shot.At(100, 120), Rgb(kRed));
    EXPECT_EQ(shot.At(199, 269), Rgb(kRed));
    EXPECT_EQ(shot.At(200, 120), Rgb(kBlue));
    EXPECT_EQ(shot.At(299, 269), Rgb(kBlue));
    EXPECT_EQ(shot.At(120, 140), Rgb(kGreen));
    EXPECT_EQ(shot.At(139, 159), Rgb(kGreen));
    EXPECT_EQ(shot.At(140, 160), Rgb(kRed));
    EXPECT_NE(shot.At(300, 270), Rgb(kBlue));
    EXPECT_NE(shot.At(99, 119), Rgb(kRed));
}

} // namespace
