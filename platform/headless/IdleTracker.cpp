// IdleTracker: counting activity and waits on purpose for the headless tests.
#include "IdleTracker.h"

namespace BPrivate {

// Keeps a running total of reports and a count of open waits per looper, so a looper blocked on a
// reply can be told from a busy one.
IdleTracker& IdleTracker::Get()
{
    // Never deleted, so the pointer stored in gListener stays valid even while the process exits.
    static IdleTracker* tracker = [] {
        auto* made = new IdleTracker;
        IdleSeam::gListener.store(made);
        return made;
    }();
    return *tracker;
}

bool IdleTracker::IsWaiting(const BLooper* looper)
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fWaiting.count(looper) != 0;
}

void IdleTracker::Activity()
{
    fActivity.fetch_add(1);
}

void IdleTracker::WaitBegins(BLooper* looper)
{
    if (!looper)
        return;
    std::lock_guard<std::mutex> lock(fMutex);
    fWaiting[looper]++;
    fActivity.fetch_add(1);
}

void IdleTracker::WaitEnds(BLooper* looper)
{
    if (!looper)
        return;
    std::lock_guard<std::mutex> lock(fMutex);
    auto it = fWaiting.find(looper);
    // At a count of 2, the first end leaves 1 and the looper still counts as waiting.
    if (it != fWaiting.end() && --it->second == 0)
        fWaiting.erase(it);
    fActivity.fetch_add(1);
}

} // namespace BPrivate
