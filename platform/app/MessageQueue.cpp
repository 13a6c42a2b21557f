// MessageQueue: pushing, taking batches, closing, and the idle state.
#include "MessageQueue.h"

#include "IdleSeam.h"

#include <Message.h>

#include <algorithm>

namespace BPrivate {

MessageQueue::~MessageQueue()
{
    Close();
}

bool MessageQueue::Push(QueueItem&& item)
{
    std::function<void()> hook;
    {
        std::lock_guard<OrderedMutex> lock(fMutex);
        if (fClosed)
            return false;
        fItems.push_back(std::move(item));
        IdleSeam::Activity();
        hook = fWakeHook;
        // Notified with the mutex held: once it is released the owner may take this very
        // item, quit, and destroy the queue with its condition variable.
        fCondition.notify_one();
    }
    if (hook)
        hook();
    return true;
}

bool MessageQueue::WaitAndTakeAll(std::deque<QueueItem>& out)
{
    OrderedMutex::WaitLock lock(fMutex);
    for (;;) {
        FireDueTimers(std::chrono::steady_clock::now());
        if (fClosed || !fItems.empty())
            break;
        if (fTimers.empty()) {
            fCondition.wait(lock.Native());
            continue;
        }
        // A copy: while the wait lets the mutex go, other threads add and remove timers.
        const auto deadline =
            std::min_element(fTimers.begin(), fTimers.end(),
                             [](const TimerItem& a, const TimerItem& b) { return a.due < b.due; })
                ->due;
        fCondition.wait_until(lock.Native(), deadline);
    }
    if (fClosed)
        return false;
    out.swap(fItems);
    fBusy = true;
    return true;
}

bool MessageQueue::TakeAll(std::deque<QueueItem>& out)
{
    std::lock_guard<OrderedMutex> lock(fMutex);
    if (fClosed)
        return false;
    FireDueTimers(std::chrono::steady_clock::now());
    if (!fItems.empty()) {
        out.swap(fItems);
        fBusy = true;
    }
    return true;
}

void MessageQueue::DoneDispatching()
{
    std::lock_guard<OrderedMutex> lock(fMutex);
    fBusy = false;
    IdleSeam::Activity();
}

bool MessageQueue::AddTimer(TimerItem&& timer)
{
    {
        std::lock_guard<OrderedMutex> lock(fMutex);
        if (fClosed)
            return false;
        fTimers.push_back(std::move(timer));
        // The owner may be waiting for a later deadline, or for nothing.
        fCondition.notify_one();
    }
    return true;
}

void MessageQueue::RemoveTimer(int32 id)
{
    std::vector<TimerItem> removed;
    std::lock_guard<OrderedMutex> lock(fMutex);
    for (auto it = fTimers.begin(); it != fTimers.end();) {
        if (it->id == id) {
            removed.push_back(std::move(*it));
            it = fTimers.erase(it);
        } else {
            ++it;
        }
    }
}

void MessageQueue::FireDueTimers(std::chrono::steady_clock::time_point now)
{
    for (auto it = fTimers.begin(); it != fTimers.end();) {
        if (it->due > now) {
            ++it;
            continue;
        }
        QueueItem item;
        item.message = std::make_unique<BMessage>(*it->message);
        item.handler = it->handler;
        fItems.push_back(std::move(item));
        IdleSeam::Activity();
        // The beat stays where it was; a wake-up late by more than an interval fires once
        // and goes on from now, rather than catching up.
        it->due += it->interval;
        if (it->due <= now)
            it->due = now + it->interval;
        if (it->count > 0 && --it->count == 0)
            it = fTimers.erase(it);
        else
            ++it;
    }
}

void MessageQueue::Close()
{
    std::deque<QueueItem> dropped;
    std::vector<TimerItem> timers;
    {
        std::lock_guard<OrderedMutex> lock(fMutex);
        fClosed = true;
        dropped.swap(fItems);
        timers.swap(fTimers);
        IdleSeam::Activity();
    }
    fCondition.notify_all();
    // Dropped tasks may tell a waiting thread that they will never run; they must not find
    // this queue's mutex held when they do.
    dropped.clear();
}

bool MessageQueue::IsClosed() const
{
    std::lock_guard<OrderedMutex> lock(fMutex);
    return fClosed;
}

void MessageQueue::SetWakeHook(std::function<void()> hook)
{
    std::lock_guard<OrderedMutex> lock(fMutex);
    fWakeHook = std::move(hook);
}

} // namespace BPrivate
