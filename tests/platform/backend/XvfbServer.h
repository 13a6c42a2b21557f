// XvfbServer: starts a private Xvfb on a free display number and stops it by its pid.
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

    // Starts Xvfb with one screen of the given size; false when it did not come up.
    bool Start(const char* screen = "1024x768x24")
    {
        std::string program = FindProgram("Xvfb");
        if (program.empty())
            return false;
        for (int number = 90; number < 190; number++) {
            std::string socket = "/tmp/.X11-unix/X" + std::to_string(number);
            std::string lock = "/tmp/.X" + std::to_string(number) + "-lock";
            struct stat info;
            if (stat(socket.c_str(), &info) == 0 || stat(lock.c_str(), &info) == 0)
                continue;
            std::string display = ":" + std::to_string(number);
            pid_t pid = fork();
            if (pid < 0)
                return false;
            if (pid == 0) {
                int null = open("/dev/null", O_RDWR);
                dup2(null, 1);
                dup2(null, 2);
                execl(program.c_str(), "Xvfb", display.c_str(), "-screen", "0", screen, "-nolisten",
                      "tcp", static_cast<char*>(nullptr));
                _exit(127);
            }
            fPid = pid;
            // Up when its socket appears; gone if it exits (another server won the number).
            for (int wait = 0; wait < 200; wait++) {
                if (stat(socket.c_str(), &info) == 0) {
                    fDisplay = display;
                    return true;
                }
                int status;
                if (waitpid(pid, &status, WNOHANG) == pid) {
                    fPid = -1;
                    break;
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(25));
            }
            Stop();
        }
        return false;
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
