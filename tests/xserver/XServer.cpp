// Starts Xvfb on a free display and waits until it accepts clients.
#include "XServer.h"

#include "Command.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <thread>
#include <unistd.h>

XServer::XServer(const std::string& folder, int width, int height)
{
    // -displayfd lets the server pick the first display number whose socket and lock file
    // are free and write it back, which leaves no window for two tests racing to the same
    // number the way probing /tmp/.X11-unix ourselves would.
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        fError = "no pipe for -displayfd";
        return;
    }
    const std::string xvfb = Command::Find("Xvfb");
    if (xvfb.empty()) {
        fError = "Xvfb is not installed (package xvfb)";
        close(pipeFds[0]);
        close(pipeFds[1]);
        return;
    }
    std::string size = std::to_string(width) + "x" + std::to_string(height) + "x24";
    bool started =
        fProcess.Start({xvfb, "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", size,
                        "-nolisten", "tcp", "-noreset"},
                       {}, folder.empty() ? "/dev/null" : folder + "/xvfb.log", pipeFds[1]);
    close(pipeFds[1]);
    if (!started) {
        fError = "Xvfb did not start";
        close(pipeFds[0]);
        return;
    }

    std::string number;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline && number.find('\n') == std::string::npos) {
        pollfd fd = {pipeFds[0], POLLIN, 0};
        if (poll(&fd, 1, 100) <= 0)
            continue;
        char buffer[32];
        ssize_t got = read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        number.append(buffer, size_t(got));
    }
    close(pipeFds[0]);
    if (number.find('\n') == std::string::npos) {
        fError = "Xvfb gave no display number: " + fProcess.Log();
        return;
    }
    number.erase(number.find('\n'));
    std::string display = ":" + number;

    // The number is written once the server listens; a first client proves it.
    while (std::chrono::steady_clock::now() < deadline) {
        if (Command::Succeeds({"xwininfo", "-display", display, "-root"})) {
            fDisplay = display;
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    fError = "Xvfb on " + display + " accepted no client: " + fProcess.Log();
}

XServer::~XServer()
{
    fProcess.Stop(SIGTERM, std::chrono::seconds(5));
}
