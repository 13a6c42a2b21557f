// LooperRegistry: the table of living loopers and posting by id.
#include "LooperRegistry.h"

#include "MessageQueue.h"

#include <Looper.h>
#include <Message.h>
#include <OrderedMutex.h>

#include <map>
#include <mutex>

namespace BPrivate {

namespace {
// Never destroyed: a detached looper thread may still be leaving the table (at the end of
// its destructor) while the process exits and runs the static destructors.
OrderedMutex& sMutex = *new OrderedMutex(LockPlace::kLooperRegistry);
// Ids only grow, so walking the map visits the loopers in the order they were constructed. The
// pointers are not owned; each looper enters and removes itself.
std::map<int32, BLooper*>& sLoopers = *new std::map<int32, BLooper*>;
// Guarded by sMutex, like the map. An id that has gone stale misses the map instead of reaching a
// newer looper.
int32 sNextId = 1;
// One per thread, so it needs no lock; it stays null on a thread that no looper has claimed.
thread_local BLooper* tCurrent = nullptr;
} // namespace

// BLooper's constructor calls this once its queue exists, so a post by id finds a queue from the
// start.
int32 LooperRegistry::Register(BLooper* looper)
{
    std::lock_guard<OrderedMutex> lock(sMutex);
    int32 id = sNextId++;
    sLoopers[id] = looper;
    return id;
}

// Waits for sMutex, so a post or visit already under way finishes before the destructor goes on to
// tear the looper down.
void LooperRegistry::Unregister(int32 id)
{
    std::lock_guard<OrderedMutex> lock(sMutex);
    sLoopers.erase(id);
}

status_t LooperRegistry::Post(int32 id, const BMessage& message, BHandler* handler)
{
    std::lock_guard<OrderedMutex> lock(sMutex);
    auto it = sLoopers.find(id);
    if (it == sLoopers.end())
        return B_BAD_VALUE;
    QueueItem item;
    item.message = std::make_unique<BMessage>(message);
    // The handler is only compared when the message is dispatched; one that left meanwhile
    // gets nothing.
    item.handler = handler;
    // The push runs with sMutex held, so the registry's lock comes before the queue's; code
    // holding a queue's lock must not call in here. A looper that is quitting but not yet
    // destroyed is still found, and gives B_ERROR rather than B_BAD_VALUE.
    return it->second->fQueue->Push(std::move(item)) ? B_OK : B_ERROR;
}

status_t LooperRegistry::AddTimer(int32 id, TimerItem&& timer)
{
    std::lock_guard<OrderedMutex> lock(sMutex);
    auto it = sLoopers.find(id);
    if (it == sLoopers.end())
        return B_BAD_VALUE;
    return it->second->fQueue->AddTimer(std::move(timer)) ? B_OK : B_ERROR;
}

void LooperRegistry::RemoveTimer(int32 id, int32 timerId)
{
    std::lock_guard<OrderedMutex> lock(sMutex);
    auto it = sLoopers.find(id);
    if (it != sLoopers.end())
        it->second->fQueue->RemoveTimer(timerId);
}

status_t LooperRegistry::PostTask(int32 id, std::function<void(BLooper*)> task)
{
    std::lock_guard<OrderedMutex> lock(sMutex);
    auto it = sLoopers.find(id);
    if (it == sLoopers.end())
        return B_BAD_VALUE;
    BLooper* looper = it->second;
    QueueItem item;
    // Keeping the bare pointer is enough: the task is called only from this looper's own queue,
    // hence while it lives, and a dropped task is destroyed without using it.
    item.task = [looper, task = std::move(task)] { task(looper); };
    return looper->fQueue->Push(std::move(item)) ? B_OK : B_ERROR;
}

bool LooperRegistry::Exists(int32 id)
{
    std::lock_guard<OrderedMutex> lock(sMutex);
    return sLoopers.count(id) != 0;
}

bool LooperRegistry::IsRunning(int32 id)
{
    std::lock_guard<OrderedMutex> lock(sMutex);
    auto it = sLoopers.find(id);
    return it != sLoopers.end() && it->second->IsRunning();
}

bool LooperRegistry::NeverRan(int32 id)
{
    std::lock_guard<OrderedMutex> lock(sMutex);
    auto it = sLoopers.find(id);
    return it != sLoopers.end() && !it->second->IsRunning();
}

// Quit closes the queue on either of its paths for a running looper, so a closed queue is the sign
// that is tested.
bool LooperRegistry::IsQuitting(int32 id)
{
    std::lock_guard<OrderedMutex> lock(sMutex);
    auto it = sLoopers.find(id);
    return it != sLoopers.end() && it->second->fQueue->IsClosed();
}

// The visitor must not create or destroy loopers or call the registry: that would ask for sMutex
// again on this thread and could change the map during the walk.
void LooperRegistry::ForEach(const std::function<void(BLooper*, MessageQueue*)>& visit)
{
    std::lock_guard<OrderedMutex> lock(sMutex);
    for (const auto& [id, looper] : sLoopers)
        visit(looper, looper->fQueue.get());
}

BLooper* LooperRegistry::Current()
{
    return tCurrent;
}

void LooperRegistry::SetCurrent(BLooper* looper)
{
    tCurrent = looper;
}

} // namespace BPrivate
