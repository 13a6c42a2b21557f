// Clock, thread identity and the program stop.
#include <OS.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <pthread.h>
#include <string>

namespace {
// Wraps the monotonic clock, thread naming and the program stop. The stop and the presenter's
// setter share only this pointer, atomic because different threads may use them.
std::atomic<debugger_presenter> sPresenter{nullptr};
}

bigtime_t system_time()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Widened before multiplying; 2 s and 5999 ns give 2000005.
    return bigtime_t(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

void debugger(const char* message)
{
    if (message == nullptr)
        message = "(no message)";
    // Written and flushed first, since the presenter may not return and abort need not flush.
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

void name_current_thread(const char* name)
{
    std::string cut = name != nullptr ? name : "";
    constexpr size_t kKept = 15;
    if (cut.size() > kKept) {
        // With a two-byte character at bytes 14 and 15, end backs up to 14.
        size_t end = kKept;
        // Back over continuation bytes (10xxxxxx) to the start of the character they belong to.
        while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80)
            end--;
        cut.resize(end);
    }
    pthread_setname_np(pthread_self(), cut.c_str());
}
