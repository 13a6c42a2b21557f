// A long-running process the test started (the X server, the game), ended by its own pid.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class ChildProcess
{
public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    // Ends the process if it still runs: SIGTERM, then SIGKILL.
    ~ChildProcess();

    // Starts argv with the test's environment plus the given variables, stdout and stderr
    // going to logPath. keepFd, when not -1, stays open in the child under the same number.
    bool Start(const std::vector<std::string>& argv,
               const std::vector<std::pair<std::string, std::string>>& environment,
               const std::string& logPath, int keepFd = -1);

    pid_t Pid() const { return fPid; }
    bool Started() const { return fPid > 0 || fStatus.has_value(); }
    // True while the process has not ended (reaps it when it has).
    bool Running();
    // Waits up to the timeout for the process to end; its wait status, or nothing.
    std::optional<int> WaitExit(std::chrono::milliseconds timeout);
    // Sends the signal and waits; if it still runs after the timeout, kills it. Gives the
    // wait status of the end (which shows whether the kill was needed).
    int Stop(int signal, std::chrono::milliseconds timeout, bool* neededKill = nullptr);

    // "exit status 0", "killed by signal 11 (Segmentation fault)", ...
    static std::string Describe(int waitStatus);
    std::string Log() const;

private:
    pid_t fPid = -1;
    std::optional<int> fStatus;
    std::string fLogPath;
};
