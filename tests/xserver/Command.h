// Runs a helper tool (xdotool, xwininfo, import) to its end and hands back its output.
#pragma once

#include <chrono>
#include <string>
#include <vector>

class Command
{
public:
    struct Result
    {
        int status = -1; // the exit code; -1 when the tool could not run or was killed
        std::string output;
    };

    // Runs argv[0] from PATH with the test's own environment; a tool still running after
    // the timeout is killed, so a wedged X server fails the test instead of hanging it.
    static Result Run(const std::vector<std::string>& argv,
                      std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // The same, true when the tool exited with status 0.
    static bool Succeeds(const std::vector<std::string>& argv,
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // The path of a program found on PATH, or "" when there is none.
    static std::string Find(const std::string& program);
};
