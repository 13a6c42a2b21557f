// BMessageRunner: sends a message to a target every interval, on the target looper's thread.
#pragma once

#include <Messenger.h>
#include <SupportDefs.h>

class BMessage;

// The looper's own wait keeps the time: no thread of its own, and a message that arrives
// like any post. Deleting the runner stops it; messages already queued are still delivered
// (to a handler that is still there). A runner for the application's looper fires when the
// application's loop next looks at its queue.
class BMessageRunner
{
public:
    // count -1 sends until the runner is deleted. The message is copied.
    BMessageRunner(BMessenger target, const BMessage* message, bigtime_t interval,
                   int32 count = -1);
    ~BMessageRunner();

    BMessageRunner(const BMessageRunner&) = delete;
    BMessageRunner& operator=(const BMessageRunner&) = delete;

    // B_OK when running; B_BAD_VALUE for no message or an interval that is not positive,
    // B_BAD_PORT_ID when the target's looper has gone.
    status_t InitCheck() const { return fStatus; }

private:
    BMessenger fTarget;
    int32 fId = 0;
    status_t fStatus = B_NO_INIT;
};
