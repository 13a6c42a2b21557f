// The compositor harness itself, with one of weston's own clients: its window is listed and
// shows in the screenshot, and a click of the test seat reaches it.
#include "ChildProcess.h"
#include "WaylandCompositor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// weston-clickdot draws a cyan cross where the last click was, in the middle before any.
bool CrossNear(const Image& shot, int x, int y)
{
    for (int dy = -3; dy <= 3; dy++) {
        for (int dx = -3; dx <= 3; dx++) {
            Rgb c = shot.At(x + dx, y + dy);
            if (c.g > 150 && c.b > 150 && c.r < 100)
                return true;
        }
    }
    return false;
}

template <typename Condition> bool Within(std::chrono::seconds limit, Condition condition)
{
    auto deadline = std::chrono::steady_clock::now() + limit;
    do {
        if (condition())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

TEST(WaylandHarness, AClientWindowShowsAndTakesAClick)
{
    std::string folder = std::filesystem::temp_directory_path() / "quadrel-harness.XXXXXX";
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    {
        WaylandCompositor compositor(folder, true);
        ASSERT_FALSE(compositor.SocketName().empty()) << compositor.Error();
        ChildProcess client;
        ASSERT_TRUE(client.Start({"/usr/bin/weston-clickdot"},
                                 {{"WAYLAND_DISPLAY", compositor.SocketName()},
                                  {"XDG_RUNTIME_DIR", compositor.RuntimeFolder()}},
                                 folder + "/clickdot.log"));
        std::optional<WindowInfo> window;
        ASSERT_TRUE(Within(std::chrono::seconds(20), [&] {
            return bool(window = compositor.Find("Wayland ClickDot"));
        })) << client.Log();
        // The cross starts in the window's middle; the click goes to a quarter of the way.
        const int middleX = window->x + window->width / 2, middleY = window->y + window->height / 2;
        const int clickX = window->x + window->width / 3,
                  clickY = window->y + window->height * 2 / 3;
        std::optional<Image> shot;
        ASSERT_TRUE(Within(std::chrono::seconds(20), [&] {
            return (shot = compositor.Shot()) && CrossNear(*shot, middleX, middleY);
        })) << "the client's window does not show in the screenshot";
        EXPECT_FALSE(CrossNear(*shot, clickX, clickY));

        ASSERT_TRUE(compositor.Click(clickX, clickY));
        EXPECT_TRUE(Within(std::chrono::seconds(20), [&] {
            return (shot = compositor.Shot()) && CrossNear(*shot, clickX, clickY) &&
                   !CrossNear(*shot, middleX, middleY);
        })) << "the click did not reach the client";
        EXPECT_TRUE(compositor.Close("Wayland ClickDot"));
        EXPECT_TRUE(client.WaitExit(std::chrono::seconds(20))) << "the client did not close";
    }
    if (!::testing::Test::HasFailure())
        std::filesystem::remove_all(folder);
}

} // namespace
