// MessageQueue: a looper's queue of messages and tasks, with the idle state that tests wait on.
#pragma once

#include <SupportDefs.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include <OrderedMutex.h>
#include <vector>

class BHandler;
class BMessage;

namespace BPrivate {

struct QueueItem
{
    std::unique_ptr<BMessage> message; // null for a task
    BHandler* handler = nullptr;       // null: the preferred handler, or the looper
    std::function<void()> task;
};

// A message that joins the queue by itself every interval, count times (-1: until removed).
struct TimerItem
{
    int32 id = 0;
    std::unique_ptr<BMessage> message;
    BHandler* handler = nullptr;
    std::chrono::steady_clock::duration interval{};
    int32 count = -1;
    std::chrono::steady_clock::time_point due{};
};

// Posters push under a short mutex; the owner moves everything out at once and dispatches
// with the mutex released. "Busy" runs from the moment a batch is taken until the owner says
// it is done with it, so there is no instant at which a taken message is neither queued nor
// busy. Every change that could end idleness is reported to the idle seam (IdleSeam.h) inside
// the mutex, which lets a test check many queues one after the other and still know that
// nothing happened in between.
class MessageQueue
{
public:
    MessageQueue() = default;
    ~MessageQueue();

    // False when the queue is closed; the item is then destroyed by the caller's copy.
    bool Push(QueueItem&& item);
    // Waits for items or for Close. Moves all items into out and marks the queue busy.
    // Returns false once the queue is closed (out is then left empty).
    bool WaitAndTakeAll(std::deque<QueueItem>& out);
    // The same without waiting; false when closed.
    bool TakeAll(std::deque<QueueItem>& out);
    void DoneDispatching();

    // Timers fire on the owner's thread: its wait ends at the earliest one that is due, and
    // each due timer pushes a copy of its message like a post. A timer does not keep the
    // queue busy while it waits. False when the queue is closed.
    bool AddTimer(TimerItem&& timer);
    void RemoveTimer(int32 id);

    // Later pushes fail and a waiting owner wakes. Items still queued are destroyed here, with
    // the mutex released.
    void Close();
    bool IsClosed() const;

    // Empty and not dispatching; never once closed. Defined by the headless test library
    // (IdleQueries.cpp): the program never asks.
    bool IsIdle() const;

    // Called with no lock held after every successful push.
    void SetWakeHook(std::function<void()> hook);

private:
    // With the mutex held: pushes the message of every timer due at now.
    void FireDueTimers(std::chrono::steady_clock::time_point now);

    mutable OrderedMutex fMutex{LockPlace::kMessageQueue};
    std::vector<TimerItem> fTimers;
    std::condition_variable fCondition;
    std::deque<QueueItem> fItems;
    std::function<void()> fWakeHook;
    bool fBusy = false;
    bool fClosed = false;
};

} // namespace BPrivate
