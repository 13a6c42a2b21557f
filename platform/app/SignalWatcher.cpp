// SignalWatcher: the self-pipe, the handlers and the thread that reads the pipe.
#include "SignalWatcher.h"

#include <OS.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace BPrivate {

namespace {
std::atomic<int> sWriteFd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads it");

constexpr char kSignalByte = 'S';
constexpr char kStopByte = 'X';

void OnSignal(int)
{
    int saved = errno;
    int fd = sWriteFd.load();
    if (fd >= 0) {
        char byte = kSignalByte;
        // A full pipe already holds a pending request; losing this byte loses nothing.
        ssize_t ignored = write(fd, &byte, 1);
        (void)ignored;
    }
    errno = saved;
}
} // namespace

SignalWatcher::SignalWatcher(std::function<void()> onSignal) : fOnSignal(std::move(onSignal))
{
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        debugger("Programmer Error: no pipe for the signal watcher");
    fReadFd = fds[0];
    fWriteFd = fds[1];
    fcntl(fWriteFd, F_SETFL, O_NONBLOCK);
    sWriteFd.store(fWriteFd);

    struct sigaction action
    {
    };
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, &fOldInt);
    sigaction(SIGTERM, &action, &fOldTerm);

    fThread = std::thread([this] { Watch(); });
}

SignalWatcher::~SignalWatcher()
{
    sigaction(SIGINT, &fOldInt, nullptr);
    sigaction(SIGTERM, &fOldTerm, nullptr);
    sWriteFd.store(-1);
    char byte = kStopByte;
    // The write end is blocking-free but the pipe has room: the watcher drains it.
    while (write(fWriteFd, &byte, 1) < 0 && errno == EINTR) {
    }
    fThread.join();
    close(fReadFd);
    close(fWriteFd);
}

void SignalWatcher::Watch()
{
    while (true) {
        char byte;
        ssize_t got = read(fReadFd, &byte, 1);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0 || byte == kStopByte)
            return;
        fOnSignal();
    }
}

} // namespace BPrivate
