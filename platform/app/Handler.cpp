// BHandler: names, the next-handler chain and locking the owning looper.
#include <Handler.h>

#include <Looper.h>
#include <Message.h>

BHandler::BHandler(const char* name) : fName(name ? name : "") {}

BHandler::~BHandler() = default;

void BHandler::MessageReceived(BMessage* message)
{
    if (fNextHandler)
        fNextHandler->MessageReceived(message);
}

bool BHandler::LockLooper()
{
    BLooper* looper = fLooper.load();
    if (!looper || !looper->Lock())
        return false;
    // The handler may have moved to another looper while we waited for the lock.
    if (fLooper.load() != looper) {
        looper->Unlock();
        return false;
    }
    return true;
}

void BHandler::UnlockLooper()
{
    if (BLooper* looper = fLooper.load())
        looper->Unlock();
}
