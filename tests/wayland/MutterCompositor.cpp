// Starts mutter in dbus-run-session, which tells its bus's address through a file.
#include "MutterCompositor.h"

#include "../common/FileContents.h"
#include "Command.h"

#include <sys/stat.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <thread>

#ifndef QUADREL_MUTTER_KEYS
#error "QUADREL_MUTTER_KEYS must name the key script"
#endif

MutterCompositor::MutterCompositor(const std::string& folder) : fFolder(folder)
{
    if (Command::Find("mutter").empty() || Command::Find("dbus-run-session").empty()) {
        fError = "mutter or dbus-run-session is not installed (packages mutter, dbus-daemon)";
        return;
    }
    fRuntime = folder + "/mutter-runtime";
    std::filesystem::create_directories(fRuntime);
    // A runtime folder is meant for its owner only, and create_directories leaves the mode to the
    // umask.
    chmod(fRuntime.c_str(), 0700);
    const std::string socket = "quadrel-mutter";
    const std::string busFile = folder + "/mutter-bus";
    // The shell runs inside the new session, so it sees that bus's address. It writes it without a
    // newline, as fBus is used unchanged, and then exec puts mutter in the shell's place.
    const std::string script = "printf %s \"$DBUS_SESSION_BUS_ADDRESS\" >'" + busFile +
                               "'; exec mutter --wayland --headless --no-x11 --virtual-monitor "
                               "1280x1024 --wayland-display=" +
                               socket;
    if (!fProcess.Start({Command::Find("dbus-run-session"), "--", "sh", "-c", script},
                        {{"XDG_RUNTIME_DIR", fRuntime}}, folder + "/mutter.log")) {
        fError = "mutter did not start";
        return;
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < deadline && fProcess.Running()) {
        // The redirection creates the bus file before the address is in it, but mutter starts only
        // after that write, so its socket shows that the address is complete.
        if (std::filesystem::exists(fRuntime + "/" + socket) && std::filesystem::exists(busFile)) {
            fBus = ReadFileText(busFile);
            fSocketName = socket;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    fError = "mutter made no socket: " + fProcess.Log();
}

// The negative pid signals the whole group. That comes before Stop(), while the process still runs
// and its pid is valid.
MutterCompositor::~MutterCompositor()
{
    // Its process group holds the session bus too.
    if (fProcess.Running())
        kill(-fProcess.Pid(), SIGTERM);
    fProcess.Stop(SIGTERM, std::chrono::seconds(5));
}

// One run of the script gets the whole list in order, each key as bare hex: 0xffc7 becomes "ffc7".
// It needs fBus, which is set only when the constructor succeeded.
bool MutterCompositor::Type(const std::vector<unsigned>& keysyms)
{
    std::vector<std::string> argv = {"env", "DBUS_SESSION_BUS_ADDRESS=" + fBus, "/usr/bin/python3",
                                     QUADREL_MUTTER_KEYS};
    for (unsigned keysym : keysyms) {
        char hex[16];
        std::snprintf(hex, sizeof hex, "%x", keysym);
        argv.push_back(hex);
    }
    return Command::Succeeds(argv, std::chrono::seconds(20));
}
