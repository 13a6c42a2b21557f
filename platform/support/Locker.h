// A recursive lock: its owner thread may lock it again, and must unlock as often.
#pragma once

#include <SupportDefs.h>

#include <mutex>
#include <thread>
#include <atomic>

class BLocker
{
public:
    BLocker() = default;
    explicit BLocker(const char* name) { (void)name; }

    bool Lock();
    void Unlock();
    bool IsLocked() const { return fOwner.load() == std::this_thread::get_id(); }
    int32 CountLocks() const { return fCount; }

private:
    std::recursive_mutex fMutex;
    std::atomic<std::thread::id> fOwner{};
    int32 fCount = 0;
};

// Holds a BLocker for the lifetime of a scope.
class BAutolock
{
public:
    explicit BAutolock(BLocker& locker) : fLocker(locker), fLocked(locker.Lock()) {}
    ~BAutolock()
    {
        if (fLocked)
            fLocker.Unlock();
    }
    bool IsLocked() const { return fLocked; }

    BAutolock(const BAutolock&) = delete;
    BAutolock& operator=(const BAutolock&) = delete;

private:
    BLocker& fLocker;
    bool fLocked;
};
