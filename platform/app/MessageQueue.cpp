// MessageQueue: pushing, taking batches, closing, and the idle state.
#include "MessageQueue.h"

#include "IdleSeam.h"

#include <Message.h>

namespace BPrivate {

MessageQueue::~MessageQueue()
{
    Close();
}

bool MessageQueue::Push(QueueItem&& item)
{
    std::function<void()> hook;
    {
        std::lock_guard<std::mutex> lock(fMutex);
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
    std::unique_lock<std::mutex> lock(fMutex);
    fCondition.wait(lock, [this] { return fClosed || !fItems.empty(); });
    if (fClosed)
        return false;
    out.swap(fItems);
    fBusy = true;
    return true;
}

bool MessageQueue::TakeAll(std::deque<QueueItem>& out)
{
    std::lock_guard<std::mutex> lock(fMutex);
    if (fClosed)
        return false;
    if (!fItems.empty()) {
        out.swap(fItems);
        fBusy = true;
    }
    return true;
}

void MessageQueue::DoneDispatching()
{
    std::lock_guard<std::mutex> lock(fMutex);
    fBusy = false;
    IdleSeam::Activity();
}

void MessageQueue::Close()
{
    std::deque<QueueItem> dropped;
    {
        std::lock_guard<std::mutex> lock(fMutex);
        fClosed = true;
        dropped.swap(fItems);
        IdleSeam::Activity();
    }
    fCondition.notify_all();
    // Dropped tasks may tell a waiting thread that they will never run; they must not find
    // this queue's mutex held when they do.
    dropped.clear();
}

bool MessageQueue::IsClosed() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fClosed;
}

bool MessageQueue::IsIdle() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    // A closed queue belongs to a looper on its way out: busy until it is destroyed.
    if (fClosed)
        return false;
    return fItems.empty() && !fBusy;
}

void MessageQueue::SetWakeHook(std::function<void()> hook)
{
    std::lock_guard<std::mutex> lock(fMutex);
    fWakeHook = std::move(hook);
}

} // namespace BPrivate
