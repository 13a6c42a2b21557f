// BLooper: the message thread, posting, dispatch under the lock, and quitting.
#include <Looper.h>

#include "Desktop.h"
#include "LooperRegistry.h"
#include "MessageQueue.h"

#include <AppDefs.h>
#include <Message.h>
#include <OS.h>

#include <algorithm>
#include <unistd.h>
#include <sys/syscall.h>

namespace {
thread_id CurrentThreadId()
{
    return thread_id(syscall(SYS_gettid));
}
} // namespace

BLooper::BLooper(const char* name)
    : BHandler(name), fQueue(std::make_unique<BPrivate::MessageQueue>())
{
    fLooper.store(this);
    fLooperId = BPrivate::LooperRegistry::Register(this);
}

BLooper::~BLooper()
{
    // Out of the registry first: from here on nobody can post to us by id.
    BPrivate::LooperRegistry::Unregister(fLooperId);
    fQueue->Close();
    if (fThread.joinable()) {
        // Deleted without Quit while the thread runs: the best we can do is wait for it.
        if (fThread.get_id() == std::this_thread::get_id())
            fThread.detach();
        else
            fThread.join();
    }
    for (BHandler* handler : fHandlers)
        handler->fLooper.store(nullptr);
    fLooper.store(nullptr);
}

thread_id BLooper::Run()
{
    if (IsRunning() || fThread.joinable())
        debugger("Programmer Error: BLooper::Run called twice");
    // The thread publishes its ids before Run returns, so Thread() and IsLooperThread() hold
    // from the first message on; and it waits until fThread is assigned, because a quick
    // Quit on the new thread detaches fThread.
    auto stage = std::make_shared<std::atomic<int>>(0);
    const std::string name = ThreadName();
    fThread = std::thread([this, stage, name] {
        fThreadKey.store(std::this_thread::get_id());
        fThreadId.store(CurrentThreadId());
        name_current_thread(name.c_str());
        stage->store(1);
        stage->notify_all();
        stage->wait(1);
        ThreadMain();
    });
    stage->wait(0);
    thread_id id = fThreadId.load();
    stage->store(2);
    stage->notify_all();
    return id;
}

std::string BLooper::ThreadName() const
{
    return Name() != nullptr ? Name() : "looper";
}

void BLooper::ThreadMain()
{
    BPrivate::LooperRegistry::SetCurrent(this);
    std::deque<BPrivate::QueueItem> batch;
    while (fQueue->WaitAndTakeAll(batch))
        DispatchBatch(batch);
    batch.clear();
    BPrivate::LooperRegistry::SetCurrent(nullptr);
    // A Quit from another thread joins us and deletes the looper itself.
    if (fQuitFromOther.load())
        return;
    fThread.detach();
    delete this;
}

void BLooper::DispatchOne(BMessage* message, BHandler* target)
{
    if (!target)
        target = fPreferred ? fPreferred : this;
    else if (target != this && !HasHandler(target))
        return; // the handler left the looper after the message was posted
    BMessage* previous = fCurrentMessage;
    fCurrentMessage = message;
    DispatchMessage(message, target);
    fCurrentMessage = previous;
}

void BLooper::Quit()
{
    if (!IsRunning()) {
        delete this;
        return;
    }
    if (IsLooperThread()) {
        // Takes effect once the current dispatch returns to ThreadMain.
        fQueue->Close();
        return;
    }
    // Our thread needs the lock to finish a dispatch; holding it while we wait would hang.
    while (IsLocked())
        Unlock();
    fQuitFromOther.store(true);
    fQueue->Close();
    fThread.join();
    delete this;
}

bool BLooper::QuitRequested()
{
    return true;
}

status_t BLooper::PostMessage(uint32 command)
{
    BMessage message(command);
    return PostMessage(&message, nullptr);
}

status_t BLooper::PostMessage(BMessage* message)
{
    return PostMessage(message, nullptr);
}

status_t BLooper::PostMessage(uint32 command, BHandler* handler)
{
    BMessage message(command);
    return PostMessage(&message, handler);
}

status_t BLooper::PostMessage(BMessage* message, BHandler* handler)
{
    if (!message)
        return B_BAD_VALUE;
    return Post(std::make_unique<BMessage>(*message), handler, nullptr);
}

status_t BLooper::PostTask(std::function<void()> task)
{
    if (!task)
        return B_BAD_VALUE;
    return Post(nullptr, nullptr, std::move(task));
}

status_t BLooper::Post(std::unique_ptr<BMessage> message, BHandler* handler,
                       std::function<void()> task)
{
    if (handler && handler != this && handler->Looper() != this)
        return B_MISMATCHED_VALUES;
    BPrivate::QueueItem item;
    item.message = std::move(message);
    item.handler = handler;
    item.task = std::move(task);
    return fQueue->Push(std::move(item)) ? B_OK : B_ERROR;
}

void BLooper::DispatchMessage(BMessage* message, BHandler* handler)
{
    if (message->what == B_QUIT_REQUESTED && handler == this) {
        if (QuitRequested())
            Quit();
        return;
    }
    handler->MessageReceived(message);
}

void BLooper::MessageReceived(BMessage* message)
{
    BHandler::MessageReceived(message);
}

void BLooper::AddHandler(BHandler* handler)
{
    if (!handler || handler == this || HasHandler(handler))
        return;
    if (BLooper* old = handler->Looper())
        old->RemoveHandler(handler);
    fHandlers.push_back(handler);
    handler->fLooper.store(this);
}

bool BLooper::RemoveHandler(BHandler* handler)
{
    auto it = std::find(fHandlers.begin(), fHandlers.end(), handler);
    if (it == fHandlers.end())
        return false;
    fHandlers.erase(it);
    handler->fLooper.store(nullptr);
    if (fPreferred == handler)
        fPreferred = nullptr;
    return true;
}

BHandler* BLooper::HandlerAt(int32 index) const
{
    if (index < 0 || index >= int32(fHandlers.size()))
        return nullptr;
    return fHandlers[size_t(index)];
}

bool BLooper::HasHandler(const BHandler* handler) const
{
    return std::find(fHandlers.begin(), fHandlers.end(), handler) != fHandlers.end();
}

bool BLooper::IsLooperThread() const
{
    return IsRunning() && fThreadKey.load() == std::this_thread::get_id();
}

bool BLooper::DispatchQueued()
{
    std::deque<BPrivate::QueueItem> batch;
    if (!fQueue->TakeAll(batch))
        return false;
    if (batch.empty())
        return true;
    DispatchBatch(batch);
    return !fQueue->IsClosed();
}

void BLooper::DispatchBatch(std::deque<BPrivate::QueueItem>& batch)
{
    for (BPrivate::QueueItem& item : batch) {
        if (fQueue->IsClosed())
            break;
        // A present's wake of the main thread waits until the item is done and unlocked.
        BPrivate::Desktop::DispatchScope scope;
        Lock();
        if (item.task)
            item.task();
        else
            DispatchOne(item.message.get(), item.handler);
        Unlock();
    }
    batch.clear();
    fQueue->DoneDispatching();
}

void BLooper::SetWakeHook(std::function<void()> hook)
{
    fQueue->SetWakeHook(std::move(hook));
}

void BLooper::AdoptCurrentThread()
{
    fThreadKey.store(std::this_thread::get_id());
    fThreadId.store(CurrentThreadId());
    BPrivate::LooperRegistry::SetCurrent(this);
}

void BLooper::ReleaseCurrentThread()
{
    BPrivate::LooperRegistry::SetCurrent(nullptr);
    fThreadId.store(-1);
    fThreadKey.store(std::thread::id());
}

bool BLooper::QuitWasRequested() const
{
    return fQueue->IsClosed();
}
