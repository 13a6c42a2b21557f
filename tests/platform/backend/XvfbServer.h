// XvfbServer: starts a private Xvfb on a display number of its choosing, stops it by its pid.
#pragma once

#include <csignal>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <chrono>
#include <fcntl.h>
#include <unistd.h>

// The path of a program found on PATH, or "" when there is none.
inline std::string FindProgram(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos)
            end = dirs.size();
        std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return "";
}

class XvfbServer
{
public:
    ~XvfbServer() { Stop(); }

    // Starts Xvfb with one screen of the given size; false when it did not come up. The
    // server picks a free display number itself and tells it through a pipe, so tests
    // started side by side never share one. -noreset: by default the server resets each time
    // its last client goes, and a client connecting meanwhile is refused ("connection reset
    // by peer"); a test's clients come and go (each application, each xdotool), and a refusal
    // of the application ends it with "cannot open a display".
    bool Start(const char* screen = "1024x768x24")
    {
        std::string program = FindProgram("Xvfb");
        int fds[2];
        if (program.empty() || pipe(fds) != 0)
            return false;
        pid_t pid = fork();
        if (pid < 0) {
            close(fds[0]);
            close(fds[1]);
            return false;
        }
        if (pid == 0) {
            close(fds[0]);
            int null = open("/dev/null", O_RDWR);
            dup2(null, 1);
            dup2(null, 2);
            std::string fd = std::to_string(fds[1]);
            execl(program.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen,
                  "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        fPid = pid;
        // The number followed by a newline once the server is ready; nothing if it failed.
        std::string number;
        char c;
        while (read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        close(fds[0]);
        if (number.empty()) {
            Stop();
            return false;
        }
        fDisplay = ":" + number;
        return true;
    }

    void Stop()
    {
        if (fPid <= 0)
            return;
        kill(fPid, SIGTERM);
        int status;
        waitpid(fPid, &status, 0);
        fPid = -1;
    }

    const std::string& Display() const { return fDisplay; }

private:
    pid_t fPid = -1;
    std::string fDisplay;
};
