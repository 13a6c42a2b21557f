// LooperRegistry: every living looper by id, so other threads can post to one that may be gone.
#pragma once

#include <SupportDefs.h>

#include <functional>
#include <memory>
#include <string>

class BHandler;
class BLooper;
class BMessage;

namespace BPrivate {

class MessageQueue;
struct TimerItem;

class LooperRegistry
{
public:
    static int32 Register(BLooper* looper);
    static void Unregister(int32 id);

    // Posts to the looper if it still exists; B_BAD_VALUE when it does not. The registry's
    // mutex is held across the post, and a looper leaves the registry before it is destroyed,
    // so the looper cannot vanish in the middle.
    static status_t Post(int32 id, const BMessage& message, BHandler* handler = nullptr);
    // Timed messages on the looper's own thread (see MessageQueue::AddTimer).
    static status_t AddTimer(int32 id, TimerItem&& timer);
    static void RemoveTimer(int32 id, int32 timerId);
    // The task receives the looper (valid on the looper's own thread, where it runs).
    static status_t PostTask(int32 id, std::function<void(BLooper*)> task);

    // True while the looper has not yet reached its destructor's end of life (BLooper's part).
    static bool Exists(int32 id);
    // Whether the looper exists and its thread runs; false for one that is gone.
    static bool IsRunning(int32 id);
    // Registered but never given a thread; one looked up in two steps could have gone
    // in between, so this asks both at once.
    static bool NeverRan(int32 id);
    // Whether the looper exists and has been told to quit (its queue takes no more posts).
    static bool IsQuitting(int32 id);

    // Visits every registered looper with its queue, the registry's lock held throughout.
    static void ForEach(const std::function<void(BLooper*, MessageQueue*)>& visit);
    // True when every running looper has nothing queued or running, or is waiting on purpose
    // as waiting() tells (see IdleSeam); otherwise names the busy ones in why. Defined by the
    // headless test library (IdleQueries.cpp): the program never asks.
    static bool AllIdle(const std::function<bool(const BLooper*)>& waiting, std::string* why);

    // The looper whose thread is the calling one (set by loopers and the application's Run).
    static BLooper* Current();
    static void SetCurrent(BLooper* looper);
};

} // namespace BPrivate
