// Start-up and memory figures: runs the game and the bare SDL2 peer under the X server named by
// DISPLAY, times each from exec to its first frame on screen, and reads its peak memory.
//
// "On screen" is decided from outside, the way a person would see it: the launcher reads pixels
// of the screen until the program's window shows the colours only a finished frame has. The
// game gets its settings (7x7 board, 100 px tiles, window at a known corner) from a private
// configuration folder, so neither program is told anything on its command line.
#include <Preferences.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCornerX = 40;
constexpr int kCornerY = 30;

struct Probe
{
    int x, y; // relative to the window's corner
    uint8_t red, green, blue;
};

struct Result
{
    bool ok = false;
    double startupMs = 0;
    double peakMiB = 0;
    double idleMs = 0; // processor time over the idle span, when asked for
    int width = 0, height = 0;
};

uint32_t ScreenPixel(Display* display, int x, int y)
{
    XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, 1, 1, AllPlanes, ZPixmap);
    if (image == nullptr)
        return 0;
    uint32_t pixel = uint32_t(XGetPixel(image, 0, 0));
    XDestroyImage(image);
    return pixel & 0xffffff;
}

bool Shows(Display* display, const std::vector<Probe>& probes)
{
    for (const Probe& p : probes) {
        uint32_t want = uint32_t(p.red) << 16 | uint32_t(p.green) << 8 | p.blue;
        if (ScreenPixel(display, kCornerX + p.x, kCornerY + p.y) != want)
            return false;
    }
    return true;
}

// VmHWM of a live process, in MiB; 0 when it cannot be read.
double PeakMiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::atof(line.c_str() + 6) / 1024;
    }
    return 0;
}

// Processor time used so far by every thread of a live process, in milliseconds, from the
// scheduler's nanosecond counts (clock ticks are too coarse for a few milliseconds).
double ProcessorMs(pid_t pid)
{
    double ns = 0;
    std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    for (const auto& entry : std::filesystem::directory_iterator(tasks)) {
        std::ifstream stat(entry.path() / "schedstat");
        double onCpu = 0;
        if (stat >> onCpu)
            ns += onCpu;
    }
    return ns / 1e6;
}

// The largest shown top-level window: the program's, as nothing else runs on this server.
void WindowSize(Display* display, int* width, int* height)
{
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    *width = *height = 0;
    if (!XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count))
        return;
    for (unsigned i = 0; i < count; i++) {
        XWindowAttributes a;
        if (XGetWindowAttributes(display, children[i], &a) && a.map_state == IsViewable &&
            a.width * a.height > *width * *height) {
            *width = a.width;
            *height = a.height;
        }
    }
    if (children)
        XFree(children);
}

// idleSeconds > 0: after the frame, measures the processor time over that many seconds
// without any input.
Result Run(Display* display, const std::vector<std::string>& command, const char* configHome,
           const std::vector<Probe>& probes, bool terminate, int idleSeconds = 0)
{
    Result result;
    // The screen must not show the frame yet, or a stale window would be timed.
    if (Shows(display, probes)) {
        std::fprintf(stderr, "the probe colours are on screen before the start\n");
        return result;
    }
    std::vector<char*> argv;
    for (const std::string& s : command)
        argv.push_back(const_cast<char*>(s.c_str()));
    argv.push_back(nullptr);
    Clock::time_point start = Clock::now();
    pid_t pid = fork();
    if (pid == 0) {
        if (configHome)
            setenv("XDG_CONFIG_HOME", configHome, 1);
        execv(argv[0], argv.data());
        std::_Exit(127);
    }
    if (pid < 0)
        return result;
    Clock::time_point deadline = start + std::chrono::seconds(20);
    bool seen = false;
    while (Clock::now() < deadline) {
        if (Shows(display, probes)) {
            seen = true;
            break;
        }
        int status;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            std::fprintf(stderr, "%s ended before showing its frame\n", argv[0]);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    result.startupMs = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    if (seen) {
        WindowSize(display, &result.width, &result.height);
        // Let it settle on its first frame, then read the high-water mark.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        result.peakMiB = PeakMiB(pid);
        if (idleSeconds > 0) {
            // Past start-up's last work (the font cache, the first presents), then nothing.
            std::this_thread::sleep_for(std::chrono::seconds(1));
            double before = ProcessorMs(pid);
            std::this_thread::sleep_for(std::chrono::seconds(idleSeconds));
            result.idleMs = ProcessorMs(pid) - before;
        }
    }
    if (terminate || !seen)
        kill(pid, SIGTERM);
    int status;
    waitpid(pid, &status, 0);
    // The window must be gone before the next run looks at the screen.
    while (Shows(display, probes))
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    result.ok = seen && result.peakMiB > 0;
    return result;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    size_t n = v.size();
    return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

void PrintFigure(const char* name, double measured, double baseline, double goal, const char* unit,
                 const char* meaning)
{
    double ratio = measured / baseline;
    char goalText[16];
    std::snprintf(goalText, sizeof(goalText), "<= %g", goal);
    std::printf("%-10s %9.3f %8s   %.1f %s / %.1f %s  %s  (%s)\n", name, ratio, goalText, measured,
                unit, baseline, unit, ratio <= goal ? "met" : "MISSED", meaning);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s game peer scratch-folder [runs]\n", argv[0]);
        return 2;
    }
    std::string game = argv[1], peer = argv[2], scratch = argv[3];
    int runs = argc > 4 ? std::max(1, std::atoi(argv[4])) : 5;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "cannot open the X display\n");
        return 1;
    }

    // The game's settings: the largest board with the largest tiles, at a known corner.
    std::string configHome = scratch + "/config";
    std::string settingsFile = configHome + "/Quadrel";
    auto writeSettings = [&] {
        gPreferences.MakeEmpty();
        gPreferences.AddInt8("gridsize", 7);
        gPreferences.AddInt8("tilesize", 100);
        gPreferences.AddPoint("corner", BPoint(kCornerX, kCornerY));
        return SavePreferences(settingsFile.c_str()) == B_OK;
    };
    if (system(("mkdir -p '" + configHome + "'").c_str()) != 0 || !writeSettings()) {
        std::fprintf(stderr, "cannot write %s\n", settingsFile.c_str());
        return 1;
    }

    // A finished game frame: an empty cell's flat grey in the left grid's first cell and the
    // blue background between the grids.
    const std::vector<Probe> gameProbes = {{60, 90, 224, 224, 224}, {765, 300, 51, 102, 152}};
    const std::vector<Probe> peerProbes = {{60, 90, 224, 224, 224}, {765, 300, 224, 224, 224}};
    std::vector<double> gameMs, gameMiB, peerMs, peerMiB;
    int width = 0, height = 0;
    // Turn about, so that a change in the machine's load touches both alike; the first round
    // only warms the caches (and tells the peer the game's window size).
    for (int i = 0; i <= runs; i++) {
        writeSettings(); // the game saves its own on the way out
        Result g = Run(display, {game}, configHome.c_str(), gameProbes, true);
        if (!g.ok) {
            std::fprintf(stderr, "the game did not show its board\n");
            return 1;
        }
        if (i == 0) {
            width = g.width;
            height = g.height;
            std::fprintf(stderr, "game window %d x %d\n", width, height);
        }
        Result p = Run(display,
                       {peer, std::to_string(width), std::to_string(height),
                        std::to_string(kCornerX), std::to_string(kCornerY), "1000"},
                       nullptr, peerProbes, false);
        if (!p.ok) {
            std::fprintf(stderr, "the SDL2 peer did not show its frame\n");
            return 1;
        }
        if (i > 0) {
            gameMs.push_back(g.startupMs);
            gameMiB.push_back(g.peakMiB);
            peerMs.push_back(p.startupMs);
            peerMiB.push_back(p.peakMiB);
        }
    }
    // Idle: the game left alone on its board; nothing should poll or redraw.
    constexpr int kIdleSeconds = 10;
    writeSettings();
    Result idle = Run(display, {game}, configHome.c_str(), gameProbes, true, kIdleSeconds);
    XCloseDisplay(display);
    if (!idle.ok) {
        std::fprintf(stderr, "the game did not show its board for the idle figure\n");
        return 1;
    }

    PrintFigure("startup", Median(gameMs), Median(peerMs), 1.4, "ms",
                "exec to first frame on screen, game vs bare SDL2 window of its size");
    PrintFigure("memory", Median(gameMiB), Median(peerMiB), 1.5, "MiB",
                "peak resident memory showing the 7x7 board at 100 px vs the bare window");
    PrintFigure("idle", idle.idleMs, kIdleSeconds * 1000 / 100.0, 0.2, "ms",
                "processor time of the game over 10 s without input vs 1 % of those 10 s");
    return 0;
}
