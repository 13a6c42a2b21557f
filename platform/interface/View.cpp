// BView: the view tree, geometry, conversions, invalidation and the default hooks.
#include <View.h>

#include <AppDefs.h>
#include <AppPrivate.h>
#include <Bitmap.h>
#include <Message.h>
#include <OS.h>
#include <ScaledPicture.h>
#include <ViewHost.h>
#include <Window.h>

#include <algorithm>
#include <cstring>

BView::BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags)
    : BHandler(name), fFrame(frame), fResizingMode(resizingMode), fFlags(flags)
{
}

// A root has its host from the start instead of getting it through AttachTree, so children added
// to it are attached at once.
BView::BView(RootTag, BRect bounds, BPrivate::ViewHost* host)
    : BHandler("_root_"), fFrame(bounds), fResizingMode(B_FOLLOW_ALL_SIDES), fFlags(0), fHost(host),
      fIsRoot(true)
{
    fViewColor = make_color(216, 216, 216);
}

BView* BPrivate::ViewHost::MakeRoot(BRect bounds, ViewHost* host)
{
    return new BView(BView::RootTag{}, bounds, host);
}

BView::~BView()
{
    // The second branch serves the children of a root being deleted: the loop below clears their
    // parent but their host is still set, so they leave it here without hooks. The host must
    // therefore still exist when its root is deleted.
    if (fParent)
        fParent->RemoveChild(this);
    else if (fHost && !fIsRoot)
        DetachTree(false);
    // The children are already out of the host; they must not call back into this view.
    std::vector<BView*> children;
    // With the list emptied and each fParent cleared, a child's destructor does not call
    // RemoveChild on this half-destroyed view or change the vector being walked.
    children.swap(fChildren);
    for (BView* child : children) {
        child->fParent = nullptr;
        delete child;
    }
}

// ---- The view tree ----

void BView::AddChild(BView* child, BView* before)
{
    if (!child)
        return;
    if (child->fParent || child->fIsRoot || child == this)
        debugger("Programmer Error: AddChild of a view that already has a parent");
    // The child goes in front of before. When before is null or not a child of this view, find
    // gives end() and the child is appended, which also puts it on top.
    auto at = std::find(fChildren.begin(), fChildren.end(), before);
    fChildren.insert(at, child);
    child->fParent = this;
    if (fHost) {
        child->AttachTree(fHost, true);
        child->Invalidate();
    }
}

bool BView::RemoveChild(BView* child)
{
    auto at = std::find(fChildren.begin(), fChildren.end(), child);
    if (!child || at == fChildren.end())
        return false;
    // Invalidate has to come first: it needs the host and the parent links to work out the area,
    // and DetachTree clears the host.
    if (child->fHost) {
        // What the child covered now shows this view again.
        child->Invalidate();
        child->DetachTree(true);
    }
    // Searched for again because the detach hooks may have added or removed children, which would
    // leave the iterator from above stale.
    fChildren.erase(std::find(fChildren.begin(), fChildren.end(), child));
    child->fParent = nullptr;
    return true;
}

bool BView::RemoveSelf()
{
    return fParent ? fParent->RemoveChild(this) : false;
}

BView* BView::ChildAt(int32 index) const
{
    if (index < 0 || index >= int32(fChildren.size()))
        return nullptr;
    return fChildren[size_t(index)];
}

BView* BView::Parent() const
{
    return fParent && !fParent->fIsRoot ? fParent : nullptr;
}

BWindow* BView::Window() const
{
    return fHost ? fHost->HostWindow() : nullptr;
}

BView* BView::FindView(const char* name) const
{
    if (!name)
        return nullptr;
    if (!fIsRoot && std::strcmp(Name(), name) == 0)
        return const_cast<BView*>(this);
    for (BView* child : fChildren) {
        if (BView* found = child->FindView(name))
            return found;
    }
    return nullptr;
}

void BView::AttachTree(BPrivate::ViewHost* host, bool notify)
{
    fHost = host;
    BWindow* window = host->HostWindow();
    if (window) {
        window->AddHandler(this);
        // Parent() is null for a child of the root, so such a view passes messages on to the
        // window, and deeper views pass them to their parent view.
        SetNextHandler(Parent() ? static_cast<BHandler*>(Parent()) : window);
    }
    for (BView* child : fChildren)
        child->AttachTree(host, false);
    // The hooks run once the whole subtree is in place, parents before children, then
    // AllAttached from the leaves up. Views in a bitmap have no window and get no hooks.
    if (notify && window) {
        CallAttached();
        CallAllAttached();
    }
}

void BView::CallAttached()
{
    AttachedToWindow();
    // An index with the size read again on each pass, because a hook may add children and make the
    // vector reallocate, which would break an iterator.
    for (size_t i = 0; i < fChildren.size(); ++i)
        fChildren[i]->CallAttached();
}

void BView::CallAllAttached()
{
    for (size_t i = 0; i < fChildren.size(); ++i)
        fChildren[i]->CallAllAttached();
    AllAttached();
}

void BView::CallDetached()
{
    // The reverse of CallAttached: children hear of the detaching before their parent does.
    for (size_t i = 0; i < fChildren.size(); ++i)
        fChildren[i]->CallDetached();
    DetachedFromWindow();
}

void BView::DetachTree(bool notify)
{
    if (!fHost)
        return;
    BWindow* window = fHost->HostWindow();
    if (notify && window) {
        // The hooks run while fHost is still set, so Window() and the coordinate conversions still
        // work inside them.
        CallDetached();
        AllDetached();
    }
    fHost->ViewDetached(this);
    // Walk again: a hook may have changed the children.
    struct Walk
    {
        static void Leave(BView* view, BWindow* window)
        {
            // Clears the links from the leaves up. A view in a bitmap has no window, so there is
            // no handler to remove, but its host is cleared all the same.
            for (BView* child : view->fChildren)
                Leave(child, window);
            if (window)
                window->RemoveHandler(view);
            view->SetNextHandler(nullptr);
            view->fHost = nullptr;
        }
    };
    Walk::Leave(this, window);
}

// ---- Geometry ----

BRect BView::Bounds() const
{
    return BRect(0, 0, fFrame.Width(), fFrame.Height());
}

void BView::SetFrame(BRect frame)
{
    if (frame == fFrame)
        return;
    // Invalidated once with the old frame and once with the new, so that both the area left behind
    // and the area now covered are repainted.
    if (fHost)
        Invalidate();
    fFrame = frame;
    if (fHost)
        Invalidate();
}

void BView::MoveTo(BPoint leftTop)
{
    if (leftTop == fFrame.LeftTop())
        return;
    // The children's frames are relative to this view, so a move needs no change to them.
    SetFrame(fFrame.OffsetToCopy(leftTop.x, leftTop.y));
    if (fFlags & B_FRAME_EVENTS)
        FrameMoved(leftTop);
}

void BView::MoveBy(float dx, float dy)
{
    MoveTo(fFrame.left + dx, fFrame.top + dy);
}

void BView::ResizeTo(float width, float height)
{
    // The differences are taken before SetFrame overwrites the old size; the children need them to
    // follow their edges.
    float dw = width - fFrame.Width();
    float dh = height - fFrame.Height();
    if (dw == 0 && dh == 0)
        return;
    SetFrame(BRect(fFrame.left, fFrame.top, fFrame.left + width, fFrame.top + height));
    for (size_t i = 0; i < fChildren.size(); ++i)
        fChildren[i]->ParentResized(dw, dh);
    if (fFlags & B_FRAME_EVENTS)
        FrameResized(width, height);
}

void BView::ResizeBy(float dw, float dh)
{
    ResizeTo(fFrame.Width() + dw, fFrame.Height() + dh);
}

namespace {

// Where one edge goes when the parent grows by delta, by the edge's rule.
float FollowEdge(float edge, uint32 rule, float delta)
{
    switch (rule) {
    case BPrivate::kFollowRightRule:
    case BPrivate::kFollowBottomRule:
        return edge + delta;
    case BPrivate::kFollowCenterRule:
        // With the centre rule an edge moves half as far: an edge at 20 goes to 25 when the parent
        // grows by 10.
        return edge + delta / 2;
    default:
        return edge;
    }
}

} // namespace

void BView::ParentResized(float dw, float dh)
{
    uint32 mode = fResizingMode;
    // The mode holds one 4-bit rule per edge: left, top, right, bottom from the high bits down.
    // For a frame from 10 to 50 in a parent growing by 20, following right with both edges gives
    // 30 to 70, a move; with the right edge alone it gives 10 to 70, a resize by 20 that is handed
    // to the children in turn.
    BRect frame(FollowEdge(fFrame.left, (mode >> 12) & 0xf, dw),
                FollowEdge(fFrame.top, (mode >> 8) & 0xf, dh),
                FollowEdge(fFrame.right, (mode >> 4) & 0xf, dw),
                FollowEdge(fFrame.bottom, mode & 0xf, dh));
    if (frame == fFrame)
        return;
    // Compared now, since SetFrame replaces fFrame.
    bool moved = frame.LeftTop() != fFrame.LeftTop();
    float cw = frame.Width() - fFrame.Width();
    float ch = frame.Height() - fFrame.Height();
    SetFrame(frame);
    if (cw != 0 || ch != 0) {
        for (size_t i = 0; i < fChildren.size(); ++i)
            fChildren[i]->ParentResized(cw, ch);
    }
    // Runs after the children have been laid out, so the hooks see the whole subtree in its new
    // place.
    if (fFlags & B_FRAME_EVENTS) {
        if (moved)
            FrameMoved(frame.LeftTop());
        if (cw != 0 || ch != 0)
            FrameResized(frame.Width(), frame.Height());
    }
}

void BView::Hide()
{
    if (fHidden)
        return;
    // Must precede setting fHidden, because Invalidate does nothing for a hidden view. Show clears
    // the flag first for the same reason.
    if (fHost)
        Invalidate();
    fHidden = true;
}

void BView::Show()
{
    if (!fHidden)
        return;
    fHidden = false;
    if (fHost)
        Invalidate();
}

bool BView::IsHidden() const
{
    // A view counts as hidden when it or any ancestor is, whatever its own flag says.
    for (const BView* view = this; view; view = view->fParent) {
        if (view->fHidden)
            return true;
    }
    return false;
}

BPoint BView::HostOffset() const
{
    BPoint offset;
    // Adds up the left-tops to the root: a view at 10, 20 in a parent at 5, 5 under a root at 0, 0
    // lies at 15, 25.
    for (const BView* view = this; view; view = view->fParent)
        offset += view->fFrame.LeftTop();
    return offset;
}

BRect BView::VisibleHostRect() const
{
    BPoint offset = HostOffset();
    BRect visible = Bounds().OffsetByCopy(offset.x, offset.y);
    for (const BView* view = this; view->fParent; view = view->fParent) {
        // offset walks up to the left-top of view's parent.
        offset -= view->fFrame.LeftTop();
        // Each ancestor cuts the rectangle down. A child from 50 to 150 in a parent with bounds 0
        // to 100, itself at 0, keeps 50 to 100.
        visible = visible & view->fParent->Bounds().OffsetByCopy(offset.x, offset.y);
    }
    return visible;
}

BView* BView::ViewAt(BPoint point)
{
    // A pixel reaches half a unit past its centre on every side.
    BRect bounds = Bounds();
    // Open at the far edge so that neighbours share no point: with bounds 0 to 60 a view takes x
    // from -0.5 up to but not including 60.5, which is where a view starting at 61 begins.
    if (fHidden || point.x < bounds.left - 0.5f || point.x >= bounds.right + 0.5f ||
        point.y < bounds.top - 0.5f || point.y >= bounds.bottom + 0.5f)
        return nullptr;
    // The last child is drawn last, so it is the one on top.
    for (auto it = fChildren.rbegin(); it != fChildren.rend(); ++it) {
        if (BView* hit = (*it)->ViewAt((*it)->ConvertFromParent(point)))
            return hit;
    }
    return this;
}

BPoint BView::ConvertToScreen(BPoint point) const
{
    point += HostOffset();
    if (BWindow* window = Window())
        point = window->ConvertToScreen(point);
    return point;
}

BRect BView::ConvertToScreen(BRect rect) const
{
    BPoint at = ConvertToScreen(rect.LeftTop());
    // Converting is a pure shift here, so the left-top is converted and the size kept.
    return rect.OffsetToCopy(at.x, at.y);
}

BPoint BView::ConvertFromScreen(BPoint point) const
{
    // Undoes ConvertToScreen in reverse order: first screen to window, then window to view.
    if (BWindow* window = Window())
        point = window->ConvertFromScreen(point);
    return point - HostOffset();
}

BRect BView::ConvertFromScreen(BRect rect) const
{
    BPoint at = ConvertFromScreen(rect.LeftTop());
    return rect.OffsetToCopy(at.x, at.y);
}

BRect BView::ConvertToParent(BRect rect) const
{
    return rect.OffsetByCopy(fFrame.left, fFrame.top);
}

BRect BView::ConvertFromParent(BRect rect) const
{
    return rect.OffsetByCopy(-fFrame.left, -fFrame.top);
}

// ---- Updating ----

void BView::Invalidate()
{
    Invalidate(Bounds());
}

void BView::Invalidate(BRect rect)
{
    if (!fHost || IsHidden())
        return;
    BPoint offset = HostOffset();
    // Clipped to what the ancestors let show, so a view scrolled or placed outside its parent asks
    // for no repaint there.
    BRect area = rect.OffsetByCopy(offset.x, offset.y) & VisibleHostRect();
    // Widened to whole pixels before scaling to the device, so that partly covered pixels are
    // repainted too.
    render::IntRect pixels =
        BPrivate::ToDevicePixels(BPrivate::PixelsTouched(area), fHost->Scale());
    if (!pixels.IsEmpty())
        fHost->Invalidate(pixels);
}

void BView::SetViewColor(rgb_color color)
{
    if (color == fViewColor)
        return;
    fViewColor = color;
    Invalidate();
}

void BView::SetViewBitmap(const BBitmap* bitmap, uint32 followFlags, uint32 options)
{
    if (!bitmap || !bitmap->IsValid()) {
        ClearViewBitmap();
        return;
    }
    // Our own copy (the caller may delete its bitmap as soon as we return), scaled once to
    // device pixels here rather than at every repaint.
    fViewBitmap = BPrivate::ScaleBitmap(*bitmap, BPrivate::DisplayScale());
    if (!fViewBitmap) {
        ClearViewBitmap();
        return;
    }
    fViewBitmapFollow = followFlags;
    fViewBitmapOptions = options;
    Invalidate();
}

void BView::ClearViewBitmap()
{
    if (!fViewBitmap)
        return;
    fViewBitmap.reset();
    Invalidate();
}

// ---- Hooks ----

void BView::Draw(BRect) {}
void BView::MouseDown(BPoint) {}
void BView::MouseUp(BPoint) {}
void BView::MouseMoved(BPoint, uint32, const BMessage*) {}
void BView::AttachedToWindow() {}
void BView::AllAttached() {}
void BView::DetachedFromWindow() {}
void BView::AllDetached() {}
void BView::KeyDown(const char*, int32) {}
void BView::KeyUp(const char*, int32) {}
void BView::FrameMoved(BPoint) {}
void BView::FrameResized(float, float) {}

bool BView::HandleMenuKey(BMessage*)
{
    // False means the key was not used, so it goes on to the focus view.
    return false;
}

void BView::MakeFocus(bool focus)
{
    BWindow* window = Window();
    if (!window)
        return;
    if (focus) {
        // The view losing the focus hears of it, so that it can redraw itself.
        BView* old = window->CurrentFocus();
        // Returning here spares the view a needless loss of focus when it already has it.
        if (old == this)
            return;
        // A virtual call, so an override in the old view runs. The base version then clears the
        // window's focus, which is why SetFocus(this) comes after it. The branch below clears the
        // focus just when this view holds it, so MakeFocus(false) on another view takes nothing
        // from the focus view.
        if (old)
            old->MakeFocus(false);
        window->SetFocus(this);
    } else if (window->CurrentFocus() == this)
        window->SetFocus(nullptr);
}

bool BView::IsFocus() const
{
    BWindow* window = Window();
    return window && window->CurrentFocus() == this;
}

void BView::MessageReceived(BMessage* message)
{
    // Key messages aimed straight at a view reach its hooks, as input from the window does.
    if (message->what == B_KEY_DOWN || message->what == B_KEY_UP) {
        const char* bytes = nullptr;
        // A key message without a "bytes" string falls through to BHandler like any other message.
        if (message->FindString("bytes", &bytes) == B_OK && bytes) {
            if (message->what == B_KEY_DOWN)
                KeyDown(bytes, int32(std::strlen(bytes)));
            else
                KeyUp(bytes, int32(std::strlen(bytes)));
            return;
        }
    }
    BHandler::MessageReceived(message);
}

void BView::SetFont(const BFont* font, uint32 mask)
{
    if (font)
        fFont.CopyFrom(*font, mask);
}

void BView::GetFont(BFont* font) const
{
    if (font)
        *font = fFont;
}

void BView::GetMouse(BPoint* location, uint32* buttons, bool)
{
    BWindow* window = Window();
    // Either pointer may be null. The window's position is in host coordinates, so HostOffset
    // turns it into this view's; without a window the results are a default point and no buttons.
    if (location)
        *location = window ? window->LastMousePosition() - HostOffset() : BPoint();
    if (buttons)
        *buttons = window ? window->LastMouseButtons() : 0;
}
