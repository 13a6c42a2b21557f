// BackgroundLoader: one read at a time on the loader's thread; tickets decide what counts.
#include "BackgroundLoader.h"

#include <Bitmap.h>
#include <Message.h>
#include <TranslationUtils.h>

#include <algorithm>
#include <chrono>

namespace {
constexpr uint32 kRead = FourCC("bgrd");
}

BackgroundLoader::BackgroundLoader(BLooper* target, uint32 what)
    : BLooper("background loader"), fTarget(target), fWhat(what)
{
}

// Frees a picture that was stored but never taken; Take nulls the field, so one handed out is not
// freed twice.
BackgroundLoader::~BackgroundLoader()
{
    delete fPicture;
}

int32 BackgroundLoader::Load(const BString& path, const BString& name, int32 keepWidth,
                             int32 keepHeight)
{
    // fetch_add gives the old value, so the first ticket is 1, above the initial fReadTicket of 0.
    // The number rises before fCancel is set: the other way round, the reader could clear the flag
    // and still find its old ticket newest.
    const int32 ticket = fNewest.fetch_add(1) + 1;
    // The read in hand is of an older request now.
    fCancel.store(true);
    BMessage read(kRead);
    read.AddInt32("ticket", ticket);
    read.AddString("path", path);
    read.AddString("name", name);
    read.AddInt32("width", keepWidth);
    read.AddInt32("height", keepHeight);
    PostMessage(&read);
    return ticket;
}

void BackgroundLoader::Cancel()
{
    // Uses up a number without posting a read: after Load returned 3 the newest is 4, so Take(3)
    // yields null.
    fNewest.fetch_add(1);
    fCancel.store(true);
}

bool BackgroundLoader::WaitFor(int32 ticket, bigtime_t timeout)
{
    std::unique_lock<std::mutex> hold(fLock);
    // A later ticket's end counts too. Called on the loader's own thread, this would hold up the
    // very read it waits for.
    return fRead.wait_for(hold, std::chrono::microseconds(timeout),
                          [&] { return fReadTicket >= ticket; });
}

BBitmap* BackgroundLoader::Take(int32 ticket, BString* name)
{
    std::lock_guard<std::mutex> hold(fLock);
    // The newest ticket is compared again because Load or Cancel may have come after the picture
    // was stored.
    if (fPicture == nullptr || fPictureTicket != ticket || ticket != fNewest.load())
        return nullptr;
    BBitmap* picture = fPicture;
    fPicture = nullptr;
    *name = fPictureName;
    return picture;
}

void BackgroundLoader::MessageReceived(BMessage* message)
{
    if (message->what != kRead) {
        BLooper::MessageReceived(message);
        return;
    }
    int32 ticket = 0, width = 0, height = 0;
    BString path, name;
    message->FindInt32("ticket", &ticket);
    message->FindString("path", &path);
    message->FindString("name", &name);
    message->FindInt32("width", &width);
    message->FindInt32("height", &height);

    // Cleared before the look at the newest ticket: a request made between the two sets it
    // again, so the read below stops for it.
    fCancel.store(false);
    BBitmap* picture = nullptr;
    // An overtaken request skips decoding but is still reported as ended below.
    if (ticket == fNewest.load()) {
        BPrivate::PictureRequest request;
        request.keepWidth = width;
        request.keepHeight = height;
        request.cancel = &fCancel;
        picture = BTranslationUtils::GetBitmapFile(path.String(), request);
    }
    {
        std::lock_guard<std::mutex> hold(fLock);
        if (picture != nullptr && ticket == fNewest.load()) {
            delete fPicture;
            fPicture = picture;
            fPictureTicket = ticket;
            fPictureName = name;
            // Ownership has passed to fPicture, so the delete below frees only a picture that was
            // overtaken while decoding.
            picture = nullptr;
        }
        fReadTicket = std::max(fReadTicket, ticket);
    }
    delete picture;
    fRead.notify_all();
    // Posted after the picture is stored, so the target can take it on receipt.
    BMessage done(fWhat);
    done.AddInt32("ticket", ticket);
    fTarget->PostMessage(&done);
}
