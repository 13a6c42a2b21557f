// Starts, watches and ends one child process by its pid, keeping its output in a log file.
#include "ChildProcess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

ChildProcess::~ChildProcess()
{
    if (Running())
        Stop(SIGTERM, std::chrono::seconds(5));
}

bool ChildProcess::Start(const std::vector<std::string>& argv,
                         const std::vector<std::pair<std::string, std::string>>& environment,
                         const std::string& logPath, int keepFd)
{
    if (argv.empty() || Running())
        return false;
    fLogPath = logPath;
    fStatus.reset();
    // Everything the child needs is prepared before fork: only async-signal-safe calls after.
    std::vector<std::string> env;
    for (char** variable = environ; *variable != nullptr; variable++) {
        std::string entry = *variable;
        bool replaced = false;
        for (const auto& [name, value] : environment)
            replaced = replaced || entry.rfind(name + "=", 0) == 0;
        if (!replaced)
            env.push_back(entry);
    }
    for (const auto& [name, value] : environment)
        env.push_back(name + "=" + value);
    std::vector<char*> envp;
    for (std::string& entry : env)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log < 0)
        return false;

    pid_t pid = fork();
    if (pid < 0) {
        close(log);
        return false;
    }
    if (pid == 0) {
        // Its own process group, so that a Ctrl+C at the terminal reaches the test alone and
        // the test decides how its children end.
        setpgid(0, 0);
        // As a session starts it: the test runner may have been started with these ignored
        // (a background job's SIGINT, nohup's SIGHUP), which the game would keep.
        signal(SIGINT, SIG_DFL);
        signal(SIGHUP, SIG_DFL);
        int null = open("/dev/null", O_RDONLY);
        if (null >= 0)
            dup2(null, STDIN_FILENO);
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        if (keepFd >= 0)
            fcntl(keepFd, F_SETFD, 0);
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    close(log);
    fPid = pid;
    return true;
}

bool ChildProcess::Running()
{
    if (fPid <= 0)
        return false;
    int status = 0;
    pid_t done = waitpid(fPid, &status, WNOHANG);
    if (done == fPid) {
        fStatus = status;
        fPid = -1;
        return false;
    }
    return true;
}

std::optional<int> ChildProcess::WaitExit(std::chrono::milliseconds timeout)
{
    auto deadline = std::chrono::steady_clock::now() + timeout;
    while (Running()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return fStatus;
}

int ChildProcess::Stop(int signal, std::chrono::milliseconds timeout, bool* neededKill)
{
    if (neededKill != nullptr)
        *neededKill = false;
    if (Running()) {
        kill(fPid, signal);
        if (!WaitExit(timeout)) {
            if (neededKill != nullptr)
                *neededKill = true;
            kill(fPid, SIGKILL);
            WaitExit(std::chrono::seconds(10));
        }
    }
    return fStatus.value_or(-1);
}

std::string ChildProcess::Describe(int waitStatus)
{
    std::ostringstream text;
    if (waitStatus == -1)
        text << "not ended";
    else if (WIFEXITED(waitStatus))
        text << "exit status " << WEXITSTATUS(waitStatus);
    else if (WIFSIGNALED(waitStatus))
        text << "killed by signal " << WTERMSIG(waitStatus) << " ("
             << strsignal(WTERMSIG(waitStatus)) << ")";
    else
        text << "wait status " << waitStatus;
    return text.str();
}

std::string ChildProcess::Log() const
{
    std::ifstream in(fLogPath);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}
