// Reply: giving an answer, and waiting for answers on the main thread or any other.
#include "Reply.h"

#include "Desktop.h"
#include "IdleSeam.h"
#include "LooperRegistry.h"

#include <Application.h>

#include <utility>

namespace BPrivate {

void Reply::Give(int32 answer)
{
    {
        std::lock_guard<std::mutex> lock(fMutex);
        if (fDone)
            return;
        IdleSeam::WaitEnds(std::exchange(fWaiter, nullptr));
        fDone = true;
        fAnswer = answer;
    }
    fGiven.notify_all();
    // A main thread waiting here pumps events and looks between them; wake it now.
    if (Desktop* desktop = Desktop::Current())
        desktop->Wake();
}

bool Reply::IsGiven() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fDone;
}

int32 Reply::Answer() const
{
    std::lock_guard<std::mutex> lock(fMutex);
    return fAnswer;
}

void Reply::BeginWait(BLooper* waiter)
{
    std::lock_guard<std::mutex> lock(fMutex);
    // Under the mutex: an answer given already is seen, one given later finds the waiter.
    if (!fDone && waiter != nullptr) {
        fWaiter = waiter;
        IdleSeam::WaitBegins(waiter);
    }
}

void Reply::WaitGiven()
{
    // The answer may need a frame this thread has presented on screen first.
    Desktop::PayOwedWake();
    std::unique_lock<std::mutex> lock(fMutex);
    fGiven.wait(lock, [this] { return fDone; });
}

void Reply::AwaitAll(const std::vector<Reply*>& replies)
{
    for (Reply* reply : replies)
        reply->BeginWait(LooperRegistry::Current());
    Desktop* desktop = Desktop::Current();
    if (be_app != nullptr && be_app->IsLooperThread() && desktop != nullptr) {
        // The main thread must keep the display going, or an alert would never appear.
        desktop->PumpUntil([&replies] {
            for (Reply* reply : replies) {
                if (!reply->IsGiven())
                    return false;
            }
            return true;
        });
        return;
    }
    for (Reply* reply : replies)
        reply->WaitGiven();
}

int32 Reply::Await()
{
    AwaitAll({this});
    return Answer();
}

} // namespace BPrivate
