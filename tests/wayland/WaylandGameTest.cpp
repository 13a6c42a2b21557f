// The Wayland real-window fixture: the compositor, the game's environment, window waits.
#include "WaylandGameTest.h"

#include <cstdlib>
#include <thread>

#ifndef QUADREL_PROGRAM
#error "QUADREL_PROGRAM must name the built game"
#endif

namespace {

constexpr auto kPoll = std::chrono::milliseconds(100);

bool SameWindow(const WindowInfo& a, const WindowInfo& b)
{
    return a.name == b.name && a.x == b.x && a.y == b.y && a.width == b.width &&
           a.height == b.height;
}

bool Listed(const std::vector<WindowInfo>& windows, const WindowInfo& window)
{
    for (const WindowInfo& other : windows) {
        if (SameWindow(other, window))
            return true;
    }
    return false;
}

} // namespace

void WaylandGameTest::SetUp()
{
    MakeFolder("quadrel-wayland");
    if (HasFatalFailure())
        return;
    // Only the private compositor: no X display to fall back on, no other Wayland socket.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    fCompositor = std::make_unique<WaylandCompositor>(Folder(), WithSeat(), OutputScale());
    ASSERT_FALSE(fCompositor->SocketName().empty()) << fCompositor->Error();
}

void WaylandGameTest::TearDown()
{
    EndGame();
    std::string compositorLog = fCompositor ? fCompositor->Log() : "";
    fCompositor.reset();
    CleanUp(compositorLog);
}

bool WaylandGameTest::LaunchGame()
{
    Environment environment = {{"WAYLAND_DISPLAY", fCompositor->SocketName()},
                               {"XDG_RUNTIME_DIR", fCompositor->RuntimeFolder()}};
    // Under AddressSanitizer the game runs without leak checking here (every other check
    // stays on): SDL 2.26 on Wayland opens Mesa's EGL stack and closes it at its quit, and
    // the blocks Mesa still held then show as leaks with no library named, which no
    // suppression can match (a bare SDL program with one window shows the same). The X tests
    // check the game's own leaks under a real display.
    if (const char* options = getenv("ASAN_OPTIONS"))
        environment.push_back({"ASAN_OPTIONS", std::string(options) + ":detect_leaks=0"});
    return LaunchProgram(QUADREL_PROGRAM, environment);
}

bool WaylandGameTest::StartGame()
{
    return LaunchGame() && WaitForGameWindow([this] { return GameWindow().has_value(); },
                                             [] { return std::string(); });
}

std::optional<WindowInfo> WaylandGameTest::WaitForNewWindow(const std::vector<WindowInfo>& before)
{
    auto deadline = std::chrono::steady_clock::now() + kWait;
    do {
        for (const WindowInfo& window : fCompositor->Windows()) {
            if (!Listed(before, window))
                return window;
        }
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < deadline);
    return std::nullopt;
}

bool WaylandGameTest::WaitForWindowGone(const WindowInfo& window)
{
    auto deadline = std::chrono::steady_clock::now() + kWait;
    do {
        if (!Listed(fCompositor->Windows(), window))
            return true;
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

bool WaylandGameTest::PressKeys(const std::string& keys)
{
    std::optional<WindowInfo> window = GameWindow();
    if (!window)
        return false;
    return fCompositor->Click(window->x + window->width / 2, window->y + window->height - 4) &&
           fCompositor->Key(keys);
}
