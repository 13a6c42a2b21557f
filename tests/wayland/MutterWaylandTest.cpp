// The game under GNOME's compositor on Wayland (mutter 43, headless, no X server): it starts
// and commits its first frame at the board's size, the Game menu opens from the keyboard and
// Escape closes it, the menu chooses Master, SIGTERM saves the settings, and the compositor
// logs nothing about the game's surfaces. mutter takes no screenshots without PipeWire, so
// the frames are read from the game's own Wayland log (WAYLAND_DEBUG).
#include "../common/FileContents.h"
#include "Command.h"
#include "MutterCompositor.h"
#include "XServer.h"

#include <Message.h>

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <regex>
#include <sstream>
#include <thread>

namespace {

constexpr unsigned kF10 = 0xffc7, kEscape = 0xff1b, kReturn = 0xff0d, kRight = 0xff53,
                   kDown = 0xff54;

class MutterWayland : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (Command::Find("mutter").empty() || Command::Find("dbus-run-session").empty())
            GTEST_SKIP() << "needs mutter and dbus-run-session";
        std::string base = std::filesystem::temp_directory_path() / "quadrel-mutter.XXXXXX";
        ASSERT_NE(mkdtemp(base.data()), nullptr);
        fFolder = base;
        std::filesystem::create_directories(fFolder + "/config");
        std::filesystem::create_directories(fFolder + "/home");
        fCompositor = std::make_unique<MutterCompositor>(fFolder);
        ASSERT_FALSE(fCompositor->SocketName().empty()) << fCompositor->Error();
    }

    void TearDown() override
    {
        fGame.Stop(SIGTERM, std::chrono::seconds(10));
        const std::string compositorLog = fCompositor ? fCompositor->Log() : "";
        fCompositor.reset();
        if (HasFailure()) {
            std::cout << "Scratch folder kept: " << fFolder << "\nmutter's log:\n"
                      << compositorLog << "\n";
        } else if (!fFolder.empty()) {
            std::filesystem::remove_all(fFolder);
        }
    }

    bool StartGame()
    {
        std::vector<std::pair<std::string, std::string>> environment = {
            {"XDG_RUNTIME_DIR", fCompositor->RuntimeFolder()},
            {"WAYLAND_DISPLAY", fCompositor->SocketName()},
            {"SDL_VIDEODRIVER", "wayland"},
            {"WAYLAND_DEBUG", "client"},
            {"XDG_CONFIG_HOME", fFolder + "/config"},
            {"HOME", fFolder + "/home"},
            {"DBUS_SESSION_BUS_ADDRESS", kNoSessionBus}};
        // As under weston: SDL on Wayland closes Mesa's EGL stack at its quit, and what Mesa
        // held then shows as leaks of no library; every other check stays on.
        if (const char* options = getenv("ASAN_OPTIONS"))
            environment.push_back({"ASAN_OPTIONS", std::string(options) + ":detect_leaks=0"});
        return fGame.Start({QUADREL_PROGRAM}, environment, GameLogPath());
    }
    std::string GameLogPath() const { return fFolder + "/game.log"; }

    // Waits until the game's log, from the offset on, holds a match of the pattern; the end
    // of the match, or nothing.
    std::optional<size_t> WaitForLog(const std::regex& pattern, size_t from = 0)
    {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        do {
            const std::string log = ReadFileText(GameLogPath());
            std::smatch match;
            if (from < log.size() &&
                std::regex_search(log.cbegin() + std::ptrdiff_t(from), log.cend(), match, pattern))
                return from + size_t(match.position(0) + match.length(0));
            if (!fGame.Running())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        } while (std::chrono::steady_clock::now() < deadline);
        return std::nullopt;
    }

    // The game window's surface: the first one given a shell surface.
    std::optional<std::string> WindowSurface()
    {
        static const std::regex shell(
            R"(get_xdg_surface\(new id xdg_surface@\d+, (wl_surface@\d+)\))");
        if (!WaitForLog(shell))
            return std::nullopt;
        const std::string log = ReadFileText(GameLogPath());
        std::smatch match;
        std::regex_search(log, match, shell);
        return match[1].str();
    }

    // Starts the game and waits for its first frame: a buffer of the 3 by 3 board's window
    // attached to its surface and committed. The log's offset after it, or nothing.
    std::optional<size_t> StartAndWaitForTheFirstFrame()
    {
        if (!StartGame()) {
            ADD_FAILURE() << "the game did not start";
            return std::nullopt;
        }
        const std::optional<std::string> surface = WindowSurface();
        if (!surface) {
            ADD_FAILURE() << "the game made no window";
            return std::nullopt;
        }
        fSurface = *surface;
        std::optional<size_t> at =
            WaitForLog(std::regex(R"(create_buffer\(new id wl_buffer@\d+, \d+, 461, 235,)"));
        if (at)
            at = WaitForLog(std::regex(fSurface + R"(\.attach\(wl_buffer@\d+, 0, 0\)[^]*?)" +
                                       fSurface + R"(\.commit\(\))"),
                            *at);
        if (!at)
            ADD_FAILURE() << "no first frame of 461 by 235 was committed";
        return at;
    }

    // SIGTERM ends the game cleanly with its settings saved: the board size saved, or 0.
    int8 StopAndReadGridSize()
    {
        const int status = fGame.Stop(SIGTERM, std::chrono::seconds(10));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << ChildProcess::Describe(status);
        BMessage saved;
        const std::string bytes = ReadFileText(fFolder + "/config/Quadrel");
        int8 grid = 0;
        EXPECT_EQ(saved.Unflatten(bytes.data(), ssize_t(bytes.size())), B_OK)
            << "no settings saved";
        saved.FindInt8("gridsize", &grid);
        return grid;
    }

    // Nothing of the compositor's about the game's surfaces, such as "Invalid window geometry
    // for xdg_surface" (which it says will end the client in the future).
    void ExpectNothingAboutTheSurfaces()
    {
        const std::string log = fCompositor->Log();
        EXPECT_EQ(log.find("_surface"), std::string::npos) << log;
        EXPECT_EQ(log.find("Invalid"), std::string::npos) << log;
    }

    std::string fFolder;
    std::unique_ptr<MutterCompositor> fCompositor;
    ChildProcess fGame;
    std::string fSurface;
};

TEST_F(MutterWayland, StartsDrawsTakesTheGameMenuFromTheKeyboardAndSavesOnSigterm)
{
    std::optional<size_t> at = StartAndWaitForTheFirstFrame();
    ASSERT_TRUE(at);
    // F10 opens the Game menu and Escape closes it: each a frame of its own.
    const std::regex commit(fSurface + R"(\.commit\(\))");
    ASSERT_TRUE(fCompositor->Type({kF10}));
    at = WaitForLog(commit, *at);
    ASSERT_TRUE(at) << "F10 drew nothing";
    ASSERT_TRUE(fCompositor->Type({kEscape}));
    at = WaitForLog(commit, *at);
    ASSERT_TRUE(at) << "Escape drew nothing";
    // Then the menu again: Difficulty, its submenu (on the marked Beginner), Master. The
    // window takes Master's size only when the menu was closed before and chooses now.
    ASSERT_TRUE(fCompositor->Type({kF10, kDown, kRight, kDown, kDown, kDown, kDown, kReturn}));
    at = WaitForLog(std::regex(R"(set_window_geometry\(0, 0, 981, 495\))"), *at);
    ASSERT_TRUE(at) << "Master was not chosen from the keyboard";
    EXPECT_EQ(StopAndReadGridSize(), 7);
    ExpectNothingAboutTheSurfaces();
}

TEST_F(MutterWayland, AQuitAfterTheCompositorsConfigureLeavesNoInvalidGeometry)
{
    // mutter configures the window again once it is active; SDL acknowledges that with the
    // window's geometry and commits it with the next frame only, and the quit comes first.
    std::optional<size_t> at = StartAndWaitForTheFirstFrame();
    ASSERT_TRUE(at);
    ASSERT_TRUE(WaitForLog(std::regex(R"(ack_configure\(\d+\))"), *at))
        << "no configure after the first frame";
    EXPECT_EQ(StopAndReadGridSize(), 3);
    ExpectNothingAboutTheSurfaces();
}

} // namespace
