// BBitmap's views: a view tree that draws straight into the bitmap's pixels, with no window.
#include <Bitmap.h>

#include <Locker.h>
#include <View.h>
#include <ViewHost.h>

#include <memory>
#include <mutex>

namespace BPrivate {

// Views in a bitmap draw at once and are never updated by the platform: there is no window
// to invalidate, and so none of the window hooks run for them.
class BitmapHost : public BitmapViewHost, public OffscreenViewHost
{
public:
    explicit BitmapHost(BBitmap* bitmap)
        : fBitmap(bitmap), fRoot(new BView(BView::RootTag{}, bitmap->Bounds(), this))
    {
    }

    // The bitmap is being deleted: so are its views.
    ~BitmapHost() override
    {
        while (BView* child = fRoot->ChildAt(fRoot->CountChildren() - 1)) {
            fRoot->RemoveChild(child);
            delete child;
        }
    }

    BView* Root() const { return fRoot.get(); }
    BLocker& Lock() { return fLock; }

    render::Surface Target() override
    {
        BRect bounds = fBitmap->Bounds();
        return {static_cast<uint8_t*>(fBitmap->Bits()), bounds.IntegerWidth() + 1,
                bounds.IntegerHeight() + 1, fBitmap->BytesPerRow()};
    }

private:
    BBitmap* fBitmap;
    std::unique_ptr<BView> fRoot;
    BLocker fLock;
};

class BitmapViewHostAccess
{
public:
    // The bitmap's host, made on first use; null for a bitmap that takes no views.
    static BitmapHost* Host(const BBitmap* bitmap, bool create)
    {
        if (!bitmap->fAcceptsViews || !bitmap->IsValid())
            return nullptr;
        static std::mutex creation;
        std::lock_guard<std::mutex> lock(creation);
        BBitmap* owner = const_cast<BBitmap*>(bitmap);
        if (!owner->fViewHost && create)
            owner->fViewHost = new BitmapHost(owner);
        return static_cast<BitmapHost*>(owner->fViewHost);
    }
};

} // namespace BPrivate

using BPrivate::BitmapViewHostAccess;

void BBitmap::AddChild(BView* view)
{
    if (BPrivate::BitmapHost* host = BitmapViewHostAccess::Host(this, true))
        host->Root()->AddChild(view);
}

bool BBitmap::RemoveChild(BView* view)
{
    BPrivate::BitmapHost* host = BitmapViewHostAccess::Host(this, false);
    return host && host->Root()->RemoveChild(view);
}

int32 BBitmap::CountChildren() const
{
    BPrivate::BitmapHost* host = BitmapViewHostAccess::Host(this, false);
    return host ? host->Root()->CountChildren() : 0;
}

BView* BBitmap::ChildAt(int32 index) const
{
    BPrivate::BitmapHost* host = BitmapViewHostAccess::Host(this, false);
    return host ? host->Root()->ChildAt(index) : nullptr;
}

bool BBitmap::Lock()
{
    BPrivate::BitmapHost* host = BitmapViewHostAccess::Host(this, true);
    return host && host->Lock().Lock();
}

void BBitmap::Unlock()
{
    if (BPrivate::BitmapHost* host = BitmapViewHostAccess::Host(this, false))
        host->Lock().Unlock();
}
