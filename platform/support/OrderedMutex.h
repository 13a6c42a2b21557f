// A mutex with a place in the platform's lock order (docs/architecture.md, "Lock order"): a
// thread may take it only while every lock of that order it holds has an earlier place. A
// thread-local bit mask checks it on every lock, in every build; breaking it stops the program.
#pragma once

#include <SupportDefs.h>

#include <mutex>

namespace BPrivate {

enum class LockPlace : uint8
{
    kLooperRegistry, // the table of loopers
    kMessageQueue,   // one looper's queue
    kDesktopWindows, // the desktop's windows, stacking and focus
    kDesktopTasks,   // the main thread's task list
};

class OrderedMutex
{
public:
    explicit OrderedMutex(LockPlace place) : fBit(1u << uint32(place)) {}
    OrderedMutex(const OrderedMutex&) = delete;
    OrderedMutex& operator=(const OrderedMutex&) = delete;

    void lock()
    {
        Enter();
        fMutex.lock();
    }
    // The mark goes first: once the mutex is free another thread may destroy this one (a
    // queue's owner does, after the last push).
    void unlock()
    {
        Leave();
        fMutex.unlock();
    }

    // For a condition variable's wait, which lets the mutex go and takes it again while the
    // thread does nothing else: it holds the plain mutex, counted as this place.
    class WaitLock
    {
    public:
        explicit WaitLock(OrderedMutex& mutex) : fOwner(mutex)
        {
            fOwner.Enter();
            fLock = std::unique_lock<std::mutex>(fOwner.fMutex);
        }
        ~WaitLock()
        {
            fOwner.Leave();
            fLock.unlock();
        }
        WaitLock(const WaitLock&) = delete;
        WaitLock& operator=(const WaitLock&) = delete;
        std::unique_lock<std::mutex>& Native() { return fLock; }

    private:
        OrderedMutex& fOwner;
        std::unique_lock<std::mutex> fLock;
    };

private:
    // Stops the program when a lock of this place or a later one is held already.
    void Enter();
    void Leave();

    uint32 fBit;
    std::mutex fMutex;
};

} // namespace BPrivate
