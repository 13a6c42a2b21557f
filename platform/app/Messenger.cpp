// BMessenger: a looper by id and a handler by address.
#include <Messenger.h>

#include "LooperRegistry.h"

#include <Errors.h>
#include <Looper.h>
#include <Message.h>

BMessenger::BMessenger(const BHandler* handler, const BLooper* looper, status_t* result)
{
    // Stays B_BAD_VALUE when neither a handler nor a looper is given. On either failure fLooperId
    // keeps its 0, which makes the messenger invalid.
    status_t status = B_BAD_VALUE;
    if (handler != nullptr || looper != nullptr) {
        // A looper is its own looper.
        const BLooper* owner = handler != nullptr ? handler->Looper() : looper;
        if (owner == nullptr || (looper != nullptr && owner != looper)) {
            status = B_BAD_HANDLER;
        } else {
            fLooperId = owner->LooperId();
            // With only a looper given this stores null, which addresses the looper itself or its
            // preferred handler.
            fHandler = const_cast<BHandler*>(handler);
            status = B_OK;
        }
    }
    if (result != nullptr)
        *result = status;
}

bool BMessenger::IsValid() const
{
    return fLooperId != 0 && BPrivate::LooperRegistry::Exists(fLooperId);
}

status_t BMessenger::SendMessage(uint32 command) const
{
    BMessage message(command);
    return SendMessage(&message);
}

status_t BMessenger::SendMessage(BMessage* message) const
{
    if (message == nullptr)
        return B_BAD_VALUE;
    if (fLooperId == 0)
        return B_BAD_PORT_ID;
    status_t status = BPrivate::LooperRegistry::Post(fLooperId, *message, fHandler);
    // A null message was turned away above, so B_BAD_VALUE from Post is reported as a looper that
    // has gone; other results pass unchanged.
    return status == B_BAD_VALUE ? B_BAD_PORT_ID : status;
}
