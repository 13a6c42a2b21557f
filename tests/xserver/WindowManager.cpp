// Starts the chosen window manager and waits for the property it sets on the root window.
#include "WindowManager.h"

#include "Command.h"

#include <csignal>
#include <cstdlib>
#include <thread>

namespace {

// A manager announces itself with _NET_SUPPORTING_WM_CHECK on the root window, once it has
// taken the screen over; mutter also publishes the work area by then.
bool Manages(const std::string& display)
{
    Command::Result root = Command::Run(
        {"xprop", "-display", display, "-root", "_NET_SUPPORTING_WM_CHECK", "_NET_WORKAREA"});
    return root.status == 0 && root.output.find("window id #") != std::string::npos &&
           root.output.find("_NET_WORKAREA(CARDINAL)") != std::string::npos;
}

} // namespace

std::string WindowManager::Chosen()
{
    const char* name = std::getenv("QUADREL_TEST_SHELL");
    if (name == nullptr || std::string(name) == "bare")
        return "";
    return name;
}

WindowManager::WindowManager(const std::string& name, const std::string& display,
                             const std::string& folder)
{
    if (name.empty())
        return;
    std::vector<std::string> argv;
    if (name == "openbox") {
        argv = {Command::Find("openbox"), "--sm-disable"};
    } else if (name == "mutter") {
        // Its own session bus, so that it finds no other GNOME and no test shares its bus.
        argv = {Command::Find("dbus-run-session"),
                "--",
                "mutter",
                "--x11",
                "--replace",
                "--sm-disable"};
    } else {
        fError = "unknown window manager \"" + name + "\" (openbox, mutter or bare)";
        return;
    }
    if (argv[0].empty()) {
        fError = name + " is not installed";
        return;
    }
    const std::string log = folder.empty() ? "/dev/null" : folder + "/" + name + ".log";
    if (!fProcess.Start(argv, {{"DISPLAY", display}}, log)) {
        fError = name + " did not start";
        return;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline) {
        if (!fProcess.Running())
            break;
        if (Manages(display)) {
            fName = name;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    fError = name + " did not take the screen over: " + fProcess.Log();
}

WindowManager::~WindowManager()
{
    // The manager's process group holds what it started (mutter's session bus).
    if (fProcess.Running())
        kill(-fProcess.Pid(), SIGTERM);
    fProcess.Stop(SIGTERM, std::chrono::seconds(5));
}
