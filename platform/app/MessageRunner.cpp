// BMessageRunner: a timer kept in the target looper's queue.
#include <MessageRunner.h>

#include "LooperRegistry.h"
#include "MessageQueue.h"

#include <Errors.h>
#include <Message.h>

#include <atomic>

namespace {
// Counting from 1 leaves 0 free to mean a runner that holds no timer.
std::atomic<int32> sNextRunner{1};
}

BMessageRunner::BMessageRunner(BMessenger target, const BMessage* message, bigtime_t interval,
                               int32 count)
    : fTarget(target)
{
    if (message == nullptr || interval <= 0 || count == 0) {
        fStatus = B_BAD_VALUE;
        return;
    }
    BPrivate::TimerItem timer;
    timer.id = sNextRunner.fetch_add(1);
    timer.message = std::make_unique<BMessage>(*message);
    timer.handler = fTarget.Handler();
    timer.interval = std::chrono::microseconds(interval);
    timer.count = count;
    // The first message comes one full interval after construction, not at once.
    timer.due = std::chrono::steady_clock::now() + timer.interval;
    // Copied out because timer is moved away in the next call, and fId may only be set once the
    // looper has accepted it.
    const int32 id = timer.id;
    if (BPrivate::LooperRegistry::AddTimer(fTarget.LooperId(), std::move(timer)) != B_OK) {
        fStatus = B_BAD_PORT_ID;
        return;
    }
    fId = id;
    fStatus = B_OK;
}

BMessageRunner::~BMessageRunner()
{
    // Both failure paths of the constructor leave fId at 0, so a runner that never started removes
    // nothing.
    if (fId != 0)
        BPrivate::LooperRegistry::RemoveTimer(fTarget.LooperId(), fId);
}
