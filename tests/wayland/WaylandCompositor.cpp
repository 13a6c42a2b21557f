// Starts weston headless with the test seat module and talks to the module over its socket.
#include "WaylandCompositor.h"

#include <linux/input-event-codes.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <thread>

#ifndef QUADREL_TEST_SEAT
#error "QUADREL_TEST_SEAT must name the built weston module"
#endif

namespace {

// The pause between input events, which gives clients time to handle one before the next. A click
// therefore takes at least 80 ms, and a drag at least 10 pauses, or 400 ms.
constexpr auto kStep = std::chrono::milliseconds(40);

// No panel, no lock screen, no animations: the desktop is one plain colour and a window
// shows at once where the shell puts it.
constexpr const char* kConfig = "[core]\n"
                                "idle-time=0\n"
                                "[shell]\n"
                                "panel-position=none\n"
                                "background-color=0xff204060\n"
                                "locking=false\n"
                                "animation=none\n"
                                "close-animation=none\n"
                                "startup-animation=none\n"
                                "focus-animation=none\n";

// A path that does not exist yet gives false, so the constructor can poll with this while weston
// starts.
bool IsSocket(const std::string& path)
{
    struct stat info = {};
    return stat(path.c_str(), &info) == 0 && S_ISSOCK(info.st_mode);
}

// Names are matched exactly, including case: "Return" is known, "return" is not. An unknown name
// gives nullopt, which makes Key fail before it sends anything.
std::optional<int> KeyCode(const std::string& name)
{
    static const std::map<std::string, int> kCodes = {
        {"Return", KEY_ENTER}, {"Escape", KEY_ESC},    {"space", KEY_SPACE},
        {"Tab", KEY_TAB},      {"Up", KEY_UP},         {"Down", KEY_DOWN},
        {"Left", KEY_LEFT},    {"Right", KEY_RIGHT},   {"F1", KEY_F1},
        {"F10", KEY_F10},      {"ctrl", KEY_LEFTCTRL}, {"shift", KEY_LEFTSHIFT},
        {"alt", KEY_LEFTALT},  {"a", KEY_A},           {"h", KEY_H},
        {"n", KEY_N},          {"p", KEY_P},           {"q", KEY_Q},
        {"z", KEY_Z}};
    auto found = kCodes.find(name);
    if (found == kCodes.end())
        return std::nullopt;
    return found->second;
}

} // namespace

// Returns only once weston can be used or has failed. An empty SocketName() is the sign of
// failure, with the reason in fError, so callers must test it before using the object.
WaylandCompositor::WaylandCompositor(const std::string& folder, bool withSeat, int outputScale)
    : fFolder(folder), fRuntime(folder + "/runtime"), fSocketName("quadrel-wayland"),
      fSeatPath(fRuntime + "/quadrel-test-seat")
{
    const std::string weston = "/usr/bin/weston";
    std::string socketName = fSocketName;
    // Cleared at once and set again only when the sockets exist, so each early return leaves it
    // empty.
    fSocketName.clear();
    if (access(weston.c_str(), X_OK) != 0) {
        fError = "weston is not installed (package weston)";
        return;
    }
    // Clients insist on a runtime folder that only its owner may enter.
    std::filesystem::create_directories(fRuntime);
    // create_directories leaves the permissions to the umask, so they are set explicitly
    // afterwards.
    chmod(fRuntime.c_str(), 0700);
    // The temporary stream closes at the end of this statement, so the file is complete before
    // weston starts and reads it.
    std::ofstream(folder + "/weston.ini") << kConfig;

    std::vector<std::string> argv = {weston,
                                     "--backend=headless-backend.so",
                                     "--use-pixman",
                                     "--width=" + std::to_string(kScreenWidth),
                                     "--height=" + std::to_string(kScreenHeight),
                                     "--idle-time=0",
                                     "--socket=" + socketName,
                                     "--config=" + folder + "/weston.ini"};
    if (outputScale > 1)
        argv.push_back("--scale=" + std::to_string(outputScale));
    // Without the module nothing listens at fSeatPath, so the methods built on Send fail or find
    // no windows.
    if (withSeat)
        argv.push_back(std::string("--modules=") + QUADREL_TEST_SEAT);
    // weston must not find the test's own display (a nested backend would want it).
    if (!fProcess.Start(argv,
                        {{"XDG_RUNTIME_DIR", fRuntime}, {"WAYLAND_DISPLAY", ""}, {"DISPLAY", ""}},
                        folder + "/weston.log")) {
        fError = "weston did not start";
        return;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // Checked on each turn so that a weston that exits is reported with its log at once, not
        // after the full 20 seconds.
        if (!fProcess.Running()) {
            fError = "weston ended at once: " + fProcess.Log();
            return;
        }
        // With a seat both sockets must be there: clients need the first, Send the second.
        if (IsSocket(fRuntime + "/" + socketName) && (!withSeat || IsSocket(fSeatPath))) {
            fSocketName = socketName;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    fError = "weston opened no socket within 20 s: " + fProcess.Log();
}

WaylandCompositor::~WaylandCompositor()
{
    // SIGTERM asks weston to shut down in order, which lets the module's destroy listener remove
    // its socket.
    fProcess.Stop(SIGTERM, std::chrono::seconds(5));
}

// Opens one connection per command, as the module expects. Returns the lines that came before
// "ok", so an empty vector still means success. An "error:" line, a failed connection or an answer
// without "ok" gives nullopt.
std::optional<std::vector<std::string>> WaylandCompositor::Send(const std::string& command)
{
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return std::nullopt;
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    // The address was zeroed above, so copying at most one byte less than the array keeps the
    // terminating zero.
    std::strncpy(address.sun_path, fSeatPath.c_str(), sizeof address.sun_path - 1);
    // A compositor that stops answering fails the test instead of hanging it.
    timeval limit = {20, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
    std::string line = command + "\n";
    std::string answer;
    if (connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        write(fd, line.data(), line.size()) == ssize_t(line.size())) {
        char buffer[4096];
        ssize_t got;
        // Reads until the module closes the connection. A timeout makes read return -1 and also
        // ends the loop; without a final "ok" the answer then counts as failed.
        while ((got = read(fd, buffer, sizeof buffer)) > 0)
            answer.append(buffer, size_t(got));
    }
    close(fd);
    std::vector<std::string> lines;
    std::istringstream in(answer);
    for (std::string entry; std::getline(in, entry);) {
        if (entry == "ok")
            return lines;
        if (entry.rfind("error:", 0) == 0)
            return std::nullopt;
        lines.push_back(entry);
    }
    return std::nullopt;
}

// Keeps the module's order, topmost first. A failed command gives an empty list, just like a
// screen without surfaces.
std::vector<WaylandCompositor::Surface> WaylandCompositor::Surfaces()
{
    std::vector<Surface> surfaces;
    std::optional<std::vector<std::string>> lines = Send("windows");
    if (!lines)
        return surfaces;
    for (const std::string& line : *lines) {
        std::istringstream in(line);
        Surface surface;
        int shellWindow = 0;
        in >> surface.window.x >> surface.window.y >> surface.window.width >>
            surface.window.height >> shellWindow;
        // Skips the one space before the title, so getline takes the rest whole. From "5 15 400
        // 300 1 Wayland ClickDot" the name is "Wayland ClickDot"; an untitled surface gets an
        // empty name.
        in.get();
        std::getline(in, surface.window.name);
        surface.shellWindow = shellWindow != 0;
        // A position in this one listing, counted from 1, not a lasting identity. The same window
        // can have another id in the next call, and Windows() can show gaps where it left surfaces
        // out.
        surface.window.id = surfaces.size() + 1;
        surfaces.push_back(surface);
    }
    return surfaces;
}

std::vector<WindowInfo> WaylandCompositor::Windows()
{
    std::vector<WindowInfo> windows;
    for (const Surface& surface : Surfaces()) {
        if (surface.shellWindow)
            windows.push_back(surface.window);
    }
    return windows;
}

std::optional<WindowInfo> WaylandCompositor::Find(const std::string& title)
{
    return FindWindowNamed(Windows(), title);
}

// True means that the module found the title and passed the request on. The client may still be
// running, so a test has to wait for its exit separately.
bool WaylandCompositor::Close(const std::string& title)
{
    return Send("close " + title).has_value();
}

std::optional<Image> WaylandCompositor::Shot()
{
    // The module answers once the file is written and closed.
    std::string path = fFolder + "/shot.ppm";
    // Removes the previous picture, so that an old one cannot be loaded as the new one.
    std::remove(path.c_str());
    if (!Send("shot " + path))
        return std::nullopt;
    return Image::Load(path);
}

// True says that the compositor took the event, not that a client has reacted to it yet.
bool WaylandCompositor::MoveTo(int x, int y)
{
    return Send("move " + std::to_string(x) + " " + std::to_string(y)).has_value();
}

bool WaylandCompositor::Button(bool pressed)
{
    return Send("button " + std::to_string(BTN_LEFT) + (pressed ? " 1" : " 0")).has_value();
}

bool WaylandCompositor::Click(int x, int y)
{
    if (!MoveTo(x, y))
        return false;
    std::this_thread::sleep_for(kStep);
    bool pressed = Button(true);
    std::this_thread::sleep_for(kStep);
    // The release is sent even if the press failed, so the button is not left down. It stands
    // first because && would otherwise skip it.
    return Button(false) && pressed;
}

// Leaves the button held on success; the caller ends it with Release.
bool WaylandCompositor::Press(int x, int y)
{
    if (!MoveTo(x, y))
        return false;
    std::this_thread::sleep_for(kStep);
    return Button(true);
}

bool WaylandCompositor::Release()
{
    return Button(false);
}

bool WaylandCompositor::Drag(int fromX, int fromY, int toX, int toY)
{
    if (!Press(fromX, fromY))
        return false;
    constexpr int kSteps = 8;
    for (int step = 1; step <= kSteps; step++) {
        std::this_thread::sleep_for(kStep);
        // Multiplying before dividing keeps short distances moving and lands exactly on the
        // target. From 100 to 105 the steps give 100, 101, 101, 102, 103, 103, 104, 105, whereas 5
        // / 8 alone would be 0.
        if (!MoveTo(fromX + (toX - fromX) * step / kSteps, fromY + (toY - fromY) * step / kSteps))
            return false;
    }
    std::this_thread::sleep_for(kStep);
    return Release();
}

// Takes names joined by "+", such as "ctrl+q". All names are looked up first, so an unknown one
// returns false with no key pressed.
bool WaylandCompositor::Key(const std::string& keys)
{
    std::vector<int> codes;
    std::istringstream in(keys);
    for (std::string name; std::getline(in, name, '+');) {
        std::optional<int> code = KeyCode(name);
        if (!code)
            return false;
        codes.push_back(*code);
    }
    // An empty string holds no keys and so counts as a failure.
    bool sent = !codes.empty();
    // Send stands before && so that each key is still sent after an earlier one has failed.
    for (int code : codes)
        sent = Send("key " + std::to_string(code) + " 1").has_value() && sent;
    std::this_thread::sleep_for(kStep);
    // Released in reverse order: for "ctrl+q" the q goes up while ctrl is still held, as on a real
    // keyboard.
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        sent = Send("key " + std::to_string(*code) + " 0").has_value() && sent;
    return sent;
}
