// Reply: one answer that a thread waits for and another gives.
#pragma once

#include <SupportDefs.h>

#include <condition_variable>
#include <mutex>
#include <vector>

class BLooper;

namespace BPrivate {

// The button chosen in an alert, a window's answer to whether the application may quit. The
// one who waits usually holds it through a shared pointer, so the reply outlives whoever gives
// it.
class Reply
{
public:
    // The answer until one is given.
    explicit Reply(int32 unanswered) : fAnswer(unanswered) {}
    Reply(const Reply&) = delete;
    Reply& operator=(const Reply&) = delete;

    // Any thread; only the first answer counts.
    void Give(int32 answer);
    bool IsGiven() const;
    int32 Answer() const;

    // Waits until every reply is given. On the application's thread the display keeps going
    // meanwhile (a window may need it to answer); any other thread sleeps.
    static void AwaitAll(const std::vector<Reply*>& replies);
    int32 Await();

private:
    void BeginWait(BLooper* waiter);
    void WaitGiven();

    mutable std::mutex fMutex;
    std::condition_variable fGiven;
    bool fDone = false;
    int32 fAnswer;
    // The looper waiting for this reply, while it waits (see IdleSeam).
    BLooper* fWaiter = nullptr;
};

} // namespace BPrivate
