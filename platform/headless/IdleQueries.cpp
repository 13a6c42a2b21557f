// The idle questions only tests ask, with the text that says what is busy: kept here so that
// the shipped program, which never asks them, holds none of them.
#include <Desktop.h>
#include <Looper.h>
#include <LooperRegistry.h>
#include <MessageQueue.h>

#include <mutex>

namespace BPrivate {

bool MessageQueue::IsIdle() const
{
    std::lock_guard<OrderedMutex> lock(fMutex);
    // A closed queue belongs to a looper on its way out: busy until it is destroyed.
    if (fClosed)
        return false;
    return fItems.empty() && !fBusy;
}

bool LooperRegistry::AllIdle(const std::function<bool(const BLooper*)>& waiting, std::string* why)
{
    bool idle = true;
    ForEach([&](BLooper* looper, MessageQueue* queue) {
        if (!looper->IsRunning() || queue->IsIdle())
            return;
        // A closed queue belongs to a looper on its way out: busy until it is destroyed.
        if (waiting(looper) && !queue->IsClosed())
            return;
        idle = false;
        if (why) {
            *why += "looper \"";
            *why += looper->Name();
            *why += "\" is busy or has queued messages; ";
        }
    });
    return idle;
}

bool Desktop::IsIdle(std::string* why)
{
    std::lock_guard<OrderedMutex> lock(fTaskMutex);
    if (fTasks.empty() && !fTasksBusy)
        return true;
    if (why)
        *why += "the main thread has requests, input or frames to handle; ";
    return false;
}

} // namespace BPrivate
