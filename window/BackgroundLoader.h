// BackgroundLoader: reads background pictures on a thread of its own, so that the game window
// keeps answering while a large one decodes.
#pragma once

#include <Looper.h>
#include <String.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

class BBitmap;

// A looper whose one job is decoding. Each request gets a ticket; a newer request, Cancel or
// Quit stops the read in hand, and only the newest request's picture is ever handed out.
// When a read ends (with a picture or without) the target gets `what` carrying its "ticket".
class BackgroundLoader : public BLooper
{
public:
    BackgroundLoader(BLooper* target, uint32 what);
    ~BackgroundLoader() override;

    // Asks for the picture at path, keeping only its top-left keepWidth by keepHeight.
    int32 Load(const BString& path, const BString& name, int32 keepWidth, int32 keepHeight);
    // Stops the read in hand and forgets it: nothing is handed out for it.
    void Cancel();
    // Waits until the read of that request has ended, with a picture or without, or the
    // timeout (microseconds) has passed; whether it ended.
    bool WaitFor(int32 ticket, bigtime_t timeout);
    // The newest request's picture and name, once, if its read succeeded; null otherwise.
    // The caller owns the picture.
    BBitmap* Take(int32 ticket, BString* name);

    void MessageReceived(BMessage* message) override;

private:
    BLooper* fTarget;
    uint32 fWhat;
    std::atomic<int32> fNewest{0};
    std::atomic<bool> fCancel{false};
    std::mutex fLock;
    std::condition_variable fRead;
    int32 fReadTicket = 0; // the newest request whose read has ended
    BBitmap* fPicture = nullptr;
    int32 fPictureTicket = 0;
    BString fPictureName;
};
