// IdleSeam: what the message loop tells a test that waits until everything is idle.
//
// The program installs no listener, and every call below then does nothing. The headless test
// library installs one and answers WaitForIdle from it: it must tell "nothing left to do" from
// "waiting for the test", and must never see an idle moment in the middle of a hand-over
// between two threads. Each place that matters says so in one line.
#pragma once

#include <atomic>

class BLooper;

namespace BPrivate {

class IdleListener
{
public:
    virtual ~IdleListener() = default;
    // Something happened that can end idleness: a post, a batch dispatched, a queue closed, a
    // main-thread task queued or run. Called inside the lock that guards that change, so that
    // a listener comparing counts around a look at every queue knows nothing came in between.
    virtual void Activity() = 0;
    // The looper's thread waits on purpose for an answer that only another thread can give
    // (an alert's button, a window's answer to quitting); it counts as idle while it waits.
    virtual void WaitBegins(BLooper* looper) = 0;
    // Called by whoever gives that answer, before the waiter can see it: from here on the
    // waiter counts as busy, so no moment looks idle before it has gone on.
    virtual void WaitEnds(BLooper* looper) = 0;
};

namespace IdleSeam {
// Null in the program. The headless test library alone sets it, before any looper exists;
// the listener lives for the rest of the process.
extern std::atomic<IdleListener*> gListener;

void Activity();
void WaitBegins(BLooper* looper);
void WaitEnds(BLooper* looper);
} // namespace IdleSeam

} // namespace BPrivate
