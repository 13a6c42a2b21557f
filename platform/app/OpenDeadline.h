// OpenDeadline: ends the program when opening the display takes too long.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

namespace BPrivate {

// A display that accepts the connection and never answers would keep the opening call, deep in
// the display library, waiting for ever. No call there can be cut short, so while this object
// lives a thread of its own waits out the limit and then ends the program with the message
// of a display that cannot be opened. Signals still end the program meanwhile.
class OpenDeadline
{
public:
    explicit OpenDeadline(std::chrono::milliseconds limit);
    ~OpenDeadline();
    OpenDeadline(const OpenDeadline&) = delete;
    OpenDeadline& operator=(const OpenDeadline&) = delete;

private:
    std::mutex fLock;
    std::condition_variable fDone;
    bool fOpened = false;
    std::thread fWatch;
};

} // namespace BPrivate
