// BHandler: something that receives messages inside a looper (views, windows, the application).
#pragma once

#include <SupportDefs.h>

#include <atomic>
#include <string>

class BLooper;
class BMessage;

class BHandler
{
public:
    explicit BHandler(const char* name = nullptr);
    virtual ~BHandler();

    BHandler(const BHandler&) = delete;
    BHandler& operator=(const BHandler&) = delete;

    const char* Name() const { return fName.c_str(); }
    void SetName(const char* name) { fName = name ? name : ""; }

    // The looper this handler belongs to, or null.
    BLooper* Looper() const { return fLooper.load(); }

    // Unhandled messages go to the next handler when there is one; otherwise they are dropped.
    virtual void MessageReceived(BMessage* message);
    BHandler* NextHandler() const { return fNextHandler; }
    void SetNextHandler(BHandler* handler) { fNextHandler = handler; }

    // Locks the handler's looper, and checks that the handler still belongs to it once the
    // lock is held. False when the handler has no looper.
    bool LockLooper();
    void UnlockLooper();

private:
    friend class BLooper;

    std::string fName;
    std::atomic<BLooper*> fLooper{nullptr};
    BHandler* fNextHandler = nullptr;
};
