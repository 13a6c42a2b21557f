// SignalWatcher: the self-pipe, the handlers and the thread that reads the pipe.
#include "SignalWatcher.h"

#include <OS.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <utility>
#include <unistd.h>

namespace BPrivate {

namespace {
std::atomic<int> sWriteFd{-1};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler reads it");

// Signal numbers are all below 65; this byte is none of them.
constexpr char kStopByte = char(0xFF);

void OnSignal(int signal)
{
    int saved = errno;
    int fd = sWriteFd.load();
    if (fd >= 0) {
        char byte = char(signal);
        // A full pipe already holds a pending request; losing this byte loses nothing.
        ssize_t ignored = write(fd, &byte, 1);
        (void)ignored;
    }
    errno = saved;
}
} // namespace

SignalWatcher::SignalWatcher(std::function<void(int)> onSignal) : fOnSignal(std::move(onSignal))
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
    // SIGHUP (a closed terminal, a logout) is the same as being asked to end. A signal the
    // program was started with ignored (nohup, a background job's SIGINT) stays ignored.
    for (auto [signal, old] : {std::pair{SIGINT, &fOldInt}, std::pair{SIGTERM, &fOldTerm},
                               std::pair{SIGHUP, &fOldHup}}) {
        sigaction(signal, nullptr, old);
        if (old->sa_handler != SIG_IGN)
            sigaction(signal, &action, nullptr);
    }

    fThread = std::thread([this] {
        name_current_thread("signal watcher");
        Watch();
    });
}

SignalWatcher::~SignalWatcher()
{
    sigaction(SIGINT, &fOldInt, nullptr);
    sigaction(SIGTERM, &fOldTerm, nullptr);
    sigaction(SIGHUP, &fOldHup, nullptr);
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
        fOnSignal(static_cast<unsigned char>(byte));
    }
}

} // namespace BPrivate
