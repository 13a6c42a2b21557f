// IdleTracker: the listener behind WaitForIdle: a count of activity and the loopers that wait
// on purpose.
#pragma once

#include <IdleSeam.h>
#include <SupportDefs.h>

#include <atomic>
#include <map>
#include <mutex>

namespace BPrivate {

class IdleTracker : public IdleListener
{
public:
    // Installed with the idle seam the first time it is asked for; lives for the process.
    static IdleTracker& Get();

    // Grows with every report; two equal readings mean nothing happened in between.
    uint64 ActivityCount() const { return fActivity.load(); }
    bool IsWaiting(const BLooper* looper);

    void Activity() override;
    void WaitBegins(BLooper* looper) override;
    void WaitEnds(BLooper* looper) override;

private:
    std::atomic<uint64> fActivity{0};
    std::mutex fMutex;
    // How many answers each looper's thread waits for.
    std::map<const BLooper*, int> fWaiting;
};

} // namespace BPrivate
