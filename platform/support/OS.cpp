// Clock, thread identity and the program stop.
#include <OS.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {
// Reads the clock and ends the program on request, with the presenter in an atomic so one thread
// may install it while another reads it.
std::atomic<debugger_presenter> sPresenter{nullptr};
}

bigtime_t system_time()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Nanoseconds are cut, not rounded: 2 s and 5999 ns give 2000005.
    return bigtime_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void debugger(const char* message)
{
    if (message == nullptr)
        message = "(no message)";
    std::fprintf(stderr, "%s\n", message);
    std::fflush(stderr);
    if (debugger_presenter presenter = sPresenter.load())
        presenter(message);
    std::abort();
}

void set_debugger_presenter(debugger_presenter presenter)
{
    sPresenter.store(presenter);
}
