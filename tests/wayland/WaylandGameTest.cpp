// The Wayland real-window fixture: compositor, program and the waits that poll screenshots.
#include "WaylandGameTest.h"

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <sstream>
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
    std::string base = std::filesystem::temp_directory_path() / "quadrel-wayland.XXXXXX";
    ASSERT_NE(mkdtemp(base.data()), nullptr) << "no scratch folder under " << base;
    fFolder = base;
    fConfigHome = fFolder + "/config";
    std::filesystem::create_directories(fConfigHome);
    std::filesystem::create_directories(fFolder + "/home");
    // Only the private compositor: no X display to fall back on, no other Wayland socket.
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    fCompositor = std::make_unique<WaylandCompositor>(fFolder, WithSeat());
    ASSERT_FALSE(fCompositor->SocketName().empty()) << fCompositor->Error();
}

void WaylandGameTest::TearDown()
{
    if (fStarts > 0) {
        // A game still running is ended as a session would end it, and must end cleanly.
        const bool running = GameAlive() && !fEndExpected && fGame.Running();
        bool killed = false;
        const int status = fGame.Stop(SIGTERM, std::chrono::seconds(10), &killed);
        EXPECT_FALSE(killed) << "the game did not end within 10 s of SIGTERM";
        if (running && !killed) {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
                << "the game ended with " << ChildProcess::Describe(status);
        }
    }
    std::string compositorLog = fCompositor ? fCompositor->Log() : "";
    fCompositor.reset();
    if (HasFailure()) {
        std::cout << "Scratch folder kept: " << fFolder << "\n";
        if (fStarts > 0)
            std::cout << "Game log of the last start:\n" << fGame.Log() << "\n";
        std::cout << "Compositor log:\n" << compositorLog << "\n";
    } else if (!fFolder.empty()) {
        std::filesystem::remove_all(fFolder);
    }
}

bool WaylandGameTest::LaunchGame()
{
    fStarts++;
    fEndExpected = false;
    std::string log = fFolder + "/game-" + std::to_string(fStarts) + ".log";
    if (!fGame.Start({QUADREL_PROGRAM},
                     {{"WAYLAND_DISPLAY", fCompositor->SocketName()},
                      {"XDG_RUNTIME_DIR", fCompositor->RuntimeFolder()},
                      {"XDG_CONFIG_HOME", fConfigHome},
                      {"HOME", fFolder + "/home"}},
                     log)) {
        ADD_FAILURE() << "could not start " << QUADREL_PROGRAM;
        return false;
    }
    return true;
}

bool WaylandGameTest::StartGame()
{
    if (!LaunchGame())
        return false;
    auto deadline = std::chrono::steady_clock::now() + kWait;
    while (std::chrono::steady_clock::now() < deadline) {
        if (!fGame.Running()) {
            ADD_FAILURE() << "the game ended before it showed a window: "
                          << ChildProcess::Describe(fGame.Stop(SIGTERM, kWait)) << "\n"
                          << fGame.Log();
            return false;
        }
        if (GameWindow())
            return true;
        std::this_thread::sleep_for(kPoll);
    }
    ADD_FAILURE() << "no window titled \"Quadrel\" within " << kWait.count() << " s";
    return false;
}

bool WaylandGameTest::GameAlive()
{
    if (fStarts == 0 || fEndExpected || fGame.Running())
        return true;
    fEndExpected = true;
    ADD_FAILURE() << "the game ended by itself: "
                  << ChildProcess::Describe(fGame.Stop(SIGTERM, kWait)) << "\n"
                  << fGame.Log();
    return false;
}

int WaylandGameTest::StopGame(int signal)
{
    fEndExpected = true;
    bool killed = false;
    int status = fGame.Stop(signal, kWait, &killed);
    EXPECT_FALSE(killed) << "the game did not end within " << kWait.count() << " s of signal "
                         << signal;
    return status;
}

std::optional<int> WaylandGameTest::WaitGameExit(std::chrono::milliseconds timeout)
{
    fEndExpected = true;
    return fGame.WaitExit(timeout);
}

bool WaylandGameTest::WaitForShot(const std::function<bool(const Image&)>& condition, Image* last,
                                  std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    do {
        if (!GameAlive())
            return false;
        if (std::optional<Image> shot = fCompositor->Shot()) {
            bool holds = condition(*shot);
            if (last != nullptr)
                *last = std::move(*shot);
            if (holds)
                return true;
        }
        std::this_thread::sleep_for(kPoll);
    } while (std::chrono::steady_clock::now() < deadline);
    return false;
}

std::optional<BoardLayout> WaylandGameTest::WaitForFreshGame(int gridSize, int tileSize)
{
    std::string why = "no screenshot";
    std::optional<BoardLayout> found;
    auto fresh = [&](const Image& shot) {
        std::optional<WindowInfo> window = GameWindow();
        if (!window) {
            why = "the game window is not on the screen";
            return false;
        }
        found = BoardLayout::FindFreshGame(shot, *window, &fBarBottom, gridSize, tileSize, &why);
        return found.has_value();
    };
    if (WaitForShot(fresh))
        return found;
    ADD_FAILURE() << "no fresh " << gridSize << "x" << gridSize << " game with " << tileSize
                  << "-pixel tiles within " << kWait.count() << " s: " << why;
    return std::nullopt;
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

bool WaylandGameTest::DragTile(const BoardLayout& layout, BoardLayout::Side fromSide, int fromRow,
                               int fromColumn, BoardLayout::Side toSide, int toRow, int toColumn)
{
    return fCompositor->Drag(
        layout.CellCentreX(fromSide, fromRow, fromColumn), layout.CellCentreY(fromRow),
        layout.CellCentreX(toSide, toRow, toColumn), layout.CellCentreY(toRow));
}

bool WaylandGameTest::PressKeys(const std::string& keys)
{
    std::optional<WindowInfo> window = GameWindow();
    if (!window)
        return false;
    return fCompositor->Click(window->x + window->width / 2, window->y + window->height - 4) &&
           fCompositor->Key(keys);
}
