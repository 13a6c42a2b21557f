// BMessenger: names a handler in a looper so that any thread can send it messages, safely
// even after the looper has gone.
#pragma once

#include <SupportDefs.h>

class BHandler;
class BLooper;
class BMessage;

// The looper is kept by its id and the handler only as an address that is compared, never
// followed: a message for a handler that has left its looper is dropped there.
class BMessenger
{
public:
    BMessenger() = default;
    // The handler's own looper is the target's unless looper is given; a handler that
    // belongs to no looper, or to another one, makes an invalid messenger (B_BAD_HANDLER).
    explicit BMessenger(const BHandler* handler, const BLooper* looper = nullptr,
                        status_t* result = nullptr);

    // True while the target's looper lives.
    bool IsValid() const;
    // Posts a copy; B_BAD_PORT_ID when the looper has gone.
    status_t SendMessage(uint32 command) const;
    status_t SendMessage(BMessage* message) const;

    // ---- Platform use. ----
    int32 LooperId() const { return fLooperId; }
    BHandler* Handler() const { return fHandler; }

private:
    int32 fLooperId = 0;
    BHandler* fHandler = nullptr; // null: the looper's preferred handler, or the looper
};
