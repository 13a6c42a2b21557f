// Runs a helper tool to its end with a deadline, collecting what it prints on stdout.
#include "Command.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// Forks a child whose stdout feeds a pipe, reads that pipe until it ends or the deadline passes,
// then reaps the child, so the caller gets exit code and text together. An empty argv, a failed
// pipe or a failed fork returns the default Result with status -1. Succeeds reduces that Result to
// a bool, while Find walks PATH and starts nothing.
Command::Result Command::Run(const std::vector<std::string>& argv,
                             std::chrono::milliseconds timeout)
{
    Result result;
    int out[2];
    if (argv.empty() || pipe2(out, O_CLOEXEC) != 0)
        return result;
    pid_t pid = fork();
    if (pid < 0) {
        close(out[0]);
        close(out[1]);
        return result;
    }
    if (pid == 0) {
        // dup2 leaves the copy without close-on-exec, so stdout survives execvp while both
        // original pipe ends close there.
        dup2(out[1], STDOUT_FILENO);
        int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDERR_FILENO);
        }
        std::vector<char*> args;
        for (const std::string& arg : argv)
            args.push_back(const_cast<char*>(arg.c_str()));
        args.push_back(nullptr);
        execvp(args[0], args.data());
        // Leaves without running the parent's exit handlers or flushing its copied stdio buffers;
        // a failed execvp reaches the caller as status 127.
        _exit(127);
    }
    // The parent must drop its own write end, or read would never report the end of the output.
    close(out[1]);

    auto deadline = std::chrono::steady_clock::now() + timeout;
    bool killed = false;
    char buffer[4096];
    for (;;) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) {
            kill(pid, SIGKILL);
            killed = true;
            break;
        }
        pollfd fd = {out[0], POLLIN, 0};
        int ready = poll(&fd, 1, int(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            continue;
        ssize_t got = read(out[0], buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        result.output.append(buffer, size_t(got));
    }
    close(out[0]);

    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A tool ended by a signal keeps status -1, but the output read so far is still returned.
    if (!killed && WIFEXITED(status))
        result.status = WEXITSTATUS(status);
    return result;
}

std::string Command::Find(const std::string& program)
{
    const char* path = std::getenv("PATH");
    const std::string folders = path != nullptr ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos)
            end = folders.size();
        const std::string candidate = folders.substr(start, end - start) + "/" + program;
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
        // For "/usr/bin:/bin" start goes 0, 9, 14, and 14 is past the size of 13, which ends the
        // loop.
        start = end + 1;
    }
    return "";
}

bool Command::Succeeds(const std::vector<std::string>& argv, std::chrono::milliseconds timeout)
{
    return Run(argv, timeout).status == 0;
}
