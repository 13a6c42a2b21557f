// BLooper: a thread with a message queue that dispatches one message at a time under its lock.
#pragma once

#include <Handler.h>
#include <Locker.h>
#include <SupportDefs.h>

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class BMessage;
namespace BPrivate {
class LooperRegistry;
class MessageQueue;
struct QueueItem;
} // namespace BPrivate

// Posting is safe from any thread and never waits for the receiver: a copy of the message
// joins the queue under a short mutex. The looper's thread moves the whole queue out and
// dispatches it with that mutex released, holding the looper's own recursive lock around each
// message. Messages still queued when the looper quits are deleted undelivered, and so are
// messages for a handler that has left the looper.
class BLooper : public BHandler
{
public:
    explicit BLooper(const char* name = nullptr);
    // Only Quit() should delete a running looper.
    virtual ~BLooper();

    // Starts the looper's thread and returns its id. Running twice is a programmer error.
    virtual thread_id Run();

    // Ends the looper and deletes it. Called on the looper's own thread (usually from a
    // message handler) it takes effect when the current dispatch returns. Called on another
    // thread it releases that thread's locks on the looper, waits until the looper's thread has
    // ended, and deletes the looper before returning. A looper that never ran is deleted at once.
    virtual void Quit();

    // Asked before B_QUIT_REQUESTED quits the looper; true by default.
    virtual bool QuitRequested();

    // The message is copied; the caller keeps its own. A handler must belong to this looper
    // (B_MISMATCHED_VALUES otherwise); without one the preferred handler, else the looper,
    // receives it. B_ERROR once the looper is quitting.
    status_t PostMessage(uint32 command);
    status_t PostMessage(BMessage* message);
    status_t PostMessage(uint32 command, BHandler* handler);
    status_t PostMessage(BMessage* message, BHandler* handler);

    // Runs on the looper's thread with the lock held. The default quits on B_QUIT_REQUESTED
    // for the looper itself when QuitRequested() agrees, and otherwise hands the message to
    // the handler's MessageReceived.
    virtual void DispatchMessage(BMessage* message, BHandler* handler);
    void MessageReceived(BMessage* message) override;

    bool Lock() { return fLocker.Lock(); }
    void Unlock() { fLocker.Unlock(); }
    // True when the calling thread holds the lock.
    bool IsLocked() const { return fLocker.IsLocked(); }
    int32 CountLocks() const { return fLocker.CountLocks(); }

    // The id of the looper's thread, or -1 before Run.
    thread_id Thread() const { return fThreadId.load(); }
    bool IsRunning() const { return fThreadId.load() >= 0; }
    // The name its thread gets when it runs (the looper's own by default), as debuggers and
    // `ps -T` show it.
    virtual std::string ThreadName() const;
    // The message being dispatched; only meaningful on the looper's thread.
    BMessage* CurrentMessage() const { return fCurrentMessage; }

    // Handlers are added and removed with the looper locked (or before it runs).
    void AddHandler(BHandler* handler);
    bool RemoveHandler(BHandler* handler);
    int32 CountHandlers() const { return int32(fHandlers.size()); }
    BHandler* HandlerAt(int32 index) const;
    void SetPreferredHandler(BHandler* handler) { fPreferred = handler; }
    BHandler* PreferredHandler() const { return fPreferred; }

    // ---- Platform use. ----
    // Runs task on the looper's thread, in queue order, with the lock held. A task dropped
    // because the looper quit is destroyed without running.
    status_t PostTask(std::function<void()> task);
    // A number that names this looper for as long as it lives, never reused.
    int32 LooperId() const { return fLooperId; }
    // True when the calling thread is this looper's thread.
    bool IsLooperThread() const;

protected:
    // For the application, whose loop runs on the main thread: dispatches everything queued
    // now, without waiting. Returns false once the looper has been told to quit.
    bool DispatchQueued();
    // Called after every post, on the posting thread (the application wakes its backend).
    void SetWakeHook(std::function<void()> hook);
    // Marks the calling thread as this looper's thread (the application's Run).
    void AdoptCurrentThread();
    void ReleaseCurrentThread();
    bool QuitWasRequested() const;

private:
    friend class BPrivate::LooperRegistry;

    void ThreadMain();
    void DispatchOne(BMessage* message, BHandler* target);
    // Delivers a batch taken from the queue under the lock, one item at a time, and tells the
    // queue when it is done; a quit during the batch drops the rest undelivered.
    void DispatchBatch(std::deque<BPrivate::QueueItem>& batch);
    bool HasHandler(const BHandler* handler) const;
    status_t Post(std::unique_ptr<BMessage> message, BHandler* handler, std::function<void()> task);

    BLocker fLocker;
    std::unique_ptr<BPrivate::MessageQueue> fQueue;
    std::thread fThread;
    std::atomic<thread_id> fThreadId{-1};
    std::atomic<std::thread::id> fThreadKey{};
    std::atomic<bool> fQuitFromOther{false};
    int32 fLooperId;
    std::vector<BHandler*> fHandlers;
    BHandler* fPreferred = nullptr;
    BMessage* fCurrentMessage = nullptr;
};
