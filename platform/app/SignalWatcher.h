// SignalWatcher: turns SIGINT, SIGTERM and SIGHUP into a call on an ordinary thread.
#pragma once

#include <csignal>
#include <functional>
#include <thread>

namespace BPrivate {

// The handler only writes the signal's number into a pipe (all a signal handler may safely
// do); a watcher thread reads it and calls back with it, from where posting a message is
// fine. The previous handlers come back when the watcher is destroyed.
class SignalWatcher
{
public:
    explicit SignalWatcher(std::function<void(int)> onSignal);
    ~SignalWatcher();
    SignalWatcher(const SignalWatcher&) = delete;
    SignalWatcher& operator=(const SignalWatcher&) = delete;

private:
    void Watch();

    std::function<void(int)> fOnSignal;
    int fReadFd = -1;
    int fWriteFd = -1;
    struct sigaction fOldInt
    {
    };
    struct sigaction fOldTerm
    {
    };
    struct sigaction fOldHup
    {
    };
    std::thread fThread;
};

} // namespace BPrivate
