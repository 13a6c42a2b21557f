// BWindow: registration with the application, geometry, and routing of input to the views.
#include <Window.h>

#include <AppDefs.h>
#include <AppPrivate.h>
#include <WindowTraits.h>
#include <Bitmap.h>
#include <DebuggerPresenter.h>
#include <DragSession.h>
#include <MenuTracker.h>
#include <Message.h>
#include <View.h>
#include <WindowCanvas.h>

#include <cstring>

namespace {

// Posted to the window itself when views became invalid outside a dispatch.
constexpr uint32 kUpdateMessage = FourCC("_UPD");

// Boils look, feel and flags down to the facts the application is given at registration. The
// traits overlap: B_NO_BORDER_WINDOW_LOOK with B_FLOATING_APP_WINDOW_FEEL is both borderless and
// popup, while the same look with a normal feel is only borderless.
BPrivate::WindowTraits MakeTraits(BRect frame, const char* title, window_look look,
                                  window_feel feel, uint32 flags)
{
    BPrivate::WindowTraits traits;
    traits.frame = frame;
    traits.title = title ? title : "";
    traits.borderless = look == B_MODAL_WINDOW_LOOK || look == B_BORDERED_WINDOW_LOOK ||
                        look == B_NO_BORDER_WINDOW_LOOK;
    traits.modal = feel == B_MODAL_APP_WINDOW_FEEL || feel == B_MODAL_ALL_WINDOW_FEEL ||
                   feel == B_MODAL_SUBSET_WINDOW_FEEL;
    // Menus and other popups: no border, floating above the application's windows.
    traits.popup = look == B_NO_BORDER_WINDOW_LOOK &&
                   (feel == B_FLOATING_APP_WINDOW_FEEL || feel == B_FLOATING_ALL_WINDOW_FEEL ||
                    feel == B_FLOATING_SUBSET_WINDOW_FEEL);
    traits.resizable = (flags & B_NOT_RESIZABLE) == 0;
    return traits;
}

// Both results are written for any type: the feel starts as normal and only the modal and floating
// types replace it, and a type not listed here becomes a normal titled window.
void LookAndFeelOf(window_type type, window_look* look, window_feel* feel)
{
    *feel = B_NORMAL_WINDOW_FEEL;
    switch (type) {
    case B_MODAL_WINDOW:
        *look = B_MODAL_WINDOW_LOOK;
        *feel = B_MODAL_APP_WINDOW_FEEL;
        break;
    case B_DOCUMENT_WINDOW:
        *look = B_DOCUMENT_WINDOW_LOOK;
        break;
    case B_BORDERED_WINDOW:
        *look = B_BORDERED_WINDOW_LOOK;
        break;
    case B_FLOATING_WINDOW:
        *look = B_FLOATING_WINDOW_LOOK;
        *feel = B_FLOATING_APP_WINDOW_FEEL;
        break;
    default:
        *look = B_TITLED_WINDOW_LOOK;
        break;
    }
}

} // namespace

BWindow::BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
                 uint32 workspace)
    : BLooper(title)
{
    Init(frame, title, look, feel, flags, workspace);
}

BWindow::BWindow(BRect frame, const char* title, window_type type, uint32 flags, uint32 workspace)
    : BLooper(title)
{
    window_look look;
    window_feel feel;
    LookAndFeelOf(type, &look, &feel);
    Init(frame, title, look, feel, flags, workspace);
}

// Shared by both constructors. The frame is stored before the canvas is made because Bounds() is
// computed from it, and registration comes last, so the canvas exists by the time the application
// knows the window. The id it returns is what the later show, move, resize and title calls use.
void BWindow::Init(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
                   uint32 workspace)
{
    BPrivate::InstallDebuggerPresenter();
    fTitle = title ? title : "";
    fLook = look;
    fFeel = feel;
    fFlags = flags;
    fWorkspaces = workspace;
    fFrame = frame;
    fCanvas = std::make_unique<BPrivate::WindowCanvas>(this, Bounds());
    fId = BPrivate::RegisterWindow(this, this, MakeTraits(frame, title, look, feel, flags));
}

BWindow::~BWindow()
{
    // The drag session was built with this window and its source view, so it goes while both still
    // exist. The views follow while the window's own fields are alive, and unregistering comes
    // last.
    fDrag.reset();
    fCanvas->DeleteViews();
    BPrivate::UnregisterWindow(fId);
}

thread_id BWindow::Run()
{
    return BLooper::Run();
}

void BWindow::Quit()
{
    BLooper::Quit();
}

// ---- Showing ----

void BWindow::Show()
{
    // The first Show also starts the looper. Everything is invalidated before the thread exists,
    // and ScheduleUpdate has to follow Run because it returns at once for a window that is not
    // running. Later calls find the looper running and must take the lock.
    if (!IsRunning()) {
        fShown = true;
        BPrivate::ShowWindow(fId);
        fCanvas->InvalidateAll();
        Run();
        ScheduleUpdate();
        return;
    }
    if (!Lock())
        return;
    if (!fShown) {
        fShown = true;
        BPrivate::ShowWindow(fId);
    }
    Unlock();
}

void BWindow::Hide()
{
    // Only the visibility changes; the looper keeps running, so a later Show takes the locked path
    // and does not call Run again.
    if (!fShown)
        return;
    fShown = false;
    BPrivate::HideWindow(fId);
}

bool BWindow::IsHidden() const
{
    return !fShown;
}

void BWindow::Activate(bool active)
{
    if (active)
        BPrivate::ActivateWindow(fId);
}

// ---- Geometry ----

BRect BWindow::Frame() const
{
    return fFrame;
}

BRect BWindow::Bounds() const
{
    // Same size as the frame with the left top at zero: a frame of (50, 40, 249, 139) gives (0, 0,
    // 199, 99).
    return BRect(0, 0, fFrame.Width(), fFrame.Height());
}

void BWindow::MoveTo(BPoint leftTop)
{
    // The stored frame changes at once, but FrameMoved is not called from here; it runs when a
    // B_WINDOW_MOVED message is dispatched.
    fFrame.OffsetTo(leftTop);
    BPrivate::MoveWindow(fId, leftTop);
}

void BWindow::MoveBy(float dx, float dy)
{
    MoveTo(BPoint(fFrame.left + dx, fFrame.top + dy));
}

void BWindow::ResizeTo(float width, float height)
{
    if (width < 0)
        width = 0;
    if (height < 0)
        height = 0;
    // An unchanged size, compared after negative values became 0, causes no canvas work and no
    // FrameResized call.
    if (width == fFrame.Width() && height == fFrame.Height())
        return;
    BPrivate::ResizeWindow(fId, width, height);
    // Frame and canvas take the new size before the hook runs, so FrameResized can lay out against
    // current Bounds().
    ContentResized(width, height);
    FrameResized(width, height);
}

void BWindow::ResizeBy(float dw, float dh)
{
    ResizeTo(fFrame.Width() + dw, fFrame.Height() + dh);
}

// Common to ResizeTo and B_WINDOW_RESIZED. The left top stays put: with left at 50, a width of 199
// puts right at 249.
void BWindow::ContentResized(float width, float height)
{
    fFrame.right = fFrame.left + width;
    fFrame.bottom = fFrame.top + height;
    fCanvas->Resize(width, height);
}

// Window and screen coordinates differ only by the frame's left top. With the frame at (50, 40),
// the window point (10, 5) is (60, 45) on screen; the three conversions below follow the same
// rule.
BPoint BWindow::ConvertToScreen(BPoint point) const
{
    return point + fFrame.LeftTop();
}

BRect BWindow::ConvertToScreen(BRect rect) const
{
    return rect.OffsetByCopy(fFrame.left, fFrame.top);
}

BPoint BWindow::ConvertFromScreen(BPoint point) const
{
    return point - fFrame.LeftTop();
}

BRect BWindow::ConvertFromScreen(BRect rect) const
{
    return rect.OffsetByCopy(-fFrame.left, -fFrame.top);
}

// ---- Views ----

void BWindow::AddChild(BView* child, BView* before)
{
    fCanvas->Root()->AddChild(child, before);
}

bool BWindow::RemoveChild(BView* child)
{
    return fCanvas->Root()->RemoveChild(child);
}

int32 BWindow::CountChildren() const
{
    return fCanvas->Root()->CountChildren();
}

BView* BWindow::ChildAt(int32 index) const
{
    return fCanvas->Root()->ChildAt(index);
}

BView* BWindow::FindView(const char* name) const
{
    return fCanvas->Root()->FindView(name);
}

BView* BWindow::FindView(BPoint point) const
{
    // The root belongs to the canvas, not to the window's user, so a point over bare content gives
    // null and input there goes to no view.
    BView* view = fCanvas->Root()->ViewAt(point);
    return view == fCanvas->Root() ? nullptr : view;
}

void BWindow::SetFocus(BView* view)
{
    // Just a stored pointer, with no hook called; ViewDetached clears it when the view or one of
    // its ancestors leaves.
    fFocus = view;
}

void BWindow::ViewDetached(BView* view)
{
    // view leaves with all its descendants: forget any of them we point at.
    auto within = [view](BView* candidate) {
        // Walks from the candidate up to the root, so the parent links must still be intact when
        // this is called. A null candidate is never within.
        for (BView* v = candidate; v; v = v->fParent) {
            if (v == view)
                return true;
        }
        return false;
    };
    if (within(fFocus))
        fFocus = nullptr;
    if (within(fMouseView))
        fMouseView = nullptr;
    if (within(fHoverView))
        fHoverView = nullptr;
    if (within(fDragHoverView))
        fDragHoverView = nullptr;
    // A drag whose source goes (a new board) has nothing left to drop. The views are being
    // taken apart, so no hook runs from here.
    if (fDrag && within(fDrag->SourceView())) {
        // The hovered view may lie outside the leaving subtree, so it is cleared here too. Left
        // set, the next drag's first move over it would count as inside instead of entered.
        fDragHoverView = nullptr;
        fDrag.reset();
    }
    if (within(fKeyMenuView)) {
        fKeyMenuView = nullptr;
        fKeyMenuBar = nullptr;
    }
}

void BWindow::SetTitle(const char* title)
{
    fTitle = title ? title : "";
    SetName(fTitle.c_str());
    BPrivate::SetWindowTitle(fId, fTitle.c_str());
}

// ---- Updating ----

void BWindow::ScheduleUpdate()
{
    // Inside a dispatch the update follows it anyway; before Show there is nothing to show.
    if (!IsRunning() || fUpdatePosted || (IsLooperThread() && fDispatching))
        return;
    // Set before posting: the looper may handle the message and clear the flag before PostMessage
    // returns, and setting it afterwards would leave it true with nothing queued, blocking later
    // updates. A failed post takes it back.
    fUpdatePosted = true;
    if (PostMessage(kUpdateMessage) != B_OK)
        fUpdatePosted = false;
}

// Draws now instead of through a posted message. Before Run there is no window thread to keep out,
// so no lock is needed; a running window that nobody has locked is left alone.
void BWindow::UpdateIfNeeded()
{
    // Holding the lock keeps the window's thread out, so any holder may draw.
    if (IsLocked() || !IsRunning())
        fCanvas->Update();
}

// ---- Messages ----

void BWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
    // Dispatches can nest. An inner one saves true and restores true, so it skips the update
    // below; only the outermost gets back to false and draws, once for all the changes made
    // meanwhile.
    bool wasDispatching = fDispatching;
    fDispatching = true;
    if (handler == this || handler == PreferredHandler()) {
        // Drops are tested first, so a dropped message is never taken for input or a window event
        // because of its what code. An open menu comes next, ahead of the views.
        if (message->WasDropped()) {
            HandleDrop(message);
        } else if (!HandleMenuInput(message)) {
            switch (message->what) {
            case B_MOUSE_DOWN:
            case B_MOUSE_MOVED:
            case B_MOUSE_UP:
                HandleMouse(message);
                break;
            case B_KEY_DOWN:
            case B_KEY_UP:
                HandleKey(message);
                break;
            case kUpdateMessage:
                // Nothing is drawn here, since the update at the end of the dispatch does it.
                // Clearing the flag lets ScheduleUpdate post again.
                fUpdatePosted = false;
                break;
            case BPrivate::kEndDragMessage: {
                int32 drag = 0;
                // The id guards against a late message: one meant for drag 3 must not end drag 4,
                // which has replaced it.
                if (fDrag && message->FindInt32("drag", &drag) == B_OK && drag == fDrag->Id())
                    EndDrag();
                break;
            }
            case B_WINDOW_MOVED: {
                BPoint where;
                if (message->FindPoint("where", &where) == B_OK) {
                    fFrame.OffsetTo(where);
                    FrameMoved(where);
                }
                break;
            }
            case B_WINDOW_RESIZED: {
                float width;
                float height;
                if (message->FindFloat("width", &width) == B_OK &&
                    message->FindFloat("height", &height) == B_OK) {
                    // ResizeTo would not do here: it would ask the application for the resize
                    // again, and it skips the hook when the size already matches.
                    ContentResized(width, height);
                    FrameResized(width, height);
                }
                break;
            }
            case B_MINIMIZE: {
                bool minimize = false;
                // Only a change reaches the hook. The base Minimize records the state, so an
                // override that does not call it leaves this comparison working on the old value.
                if (message->FindBool("minimize", &minimize) == B_OK && minimize != fMinimized)
                    Minimize(minimize);
                break;
            }
            case B_WINDOW_ACTIVATED: {
                bool active = false;
                if (message->FindBool("active", &active) == B_OK) {
                    fActive = active;
                    WindowActivated(active);
                }
                break;
            }
            default:
                BLooper::DispatchMessage(message, handler);
                break;
            }
        }
    } else {
        BLooper::DispatchMessage(message, handler);
    }
    fDispatching = wasDispatching;
    if (!fDispatching && !QuitWasRequested())
        fCanvas->Update();
}

void BWindow::MessageReceived(BMessage* message)
{
    BLooper::MessageReceived(message);
}

bool BWindow::QuitRequested()
{
    return true;
}

void BWindow::FrameMoved(BPoint) {}
void BWindow::FrameResized(float, float) {}
void BWindow::WindowActivated(bool) {}
void BWindow::MenusBeginning() {}

void BWindow::Minimize(bool minimize)
{
    fMinimized = minimize;
}

// True means the menu took the message and the window's own handling is skipped. Messages other
// than input, such as resizes and updates, pass through even while a menu is open.
bool BWindow::HandleMenuInput(BMessage* message)
{
    switch (message->what) {
    case B_MOUSE_DOWN:
    case B_MOUSE_MOVED:
    case B_MOUSE_UP:
    case B_MOUSE_WHEEL_CHANGED:
    case B_KEY_DOWN:
    case B_KEY_UP:
        break;
    default:
        return false;
    }
    if (fMenuTracker == nullptr || !fMenuTracker->TakesInput())
        return false;
    BPoint where;
    int32 buttons = 0;
    if (message->what != B_MOUSE_WHEEL_CHANGED && message->FindPoint("where", &where) == B_OK &&
        message->FindInt32("buttons", &buttons) == B_OK) {
        // HandleMouse is bypassed while a menu takes input, so the pointer state is kept current
        // here; DragMessage and EndDrag rely on the position.
        fMousePosition = where;
        fMouseButtons = uint32(buttons);
        // The press that opened the menu was the bar's; its release went to the menu.
        if (message->what == B_MOUSE_UP && buttons == 0)
            fMouseView = nullptr;
    }
    fMenuTracker->HandleInput(message);
    return true;
}

// A press captures the mouse: the pressed view gets moves and releases until all buttons are up. A
// running drag overrides this, and the views then hear only what DragOver sends.
void BWindow::HandleMouse(BMessage* message)
{
    BPoint where;
    if (message->FindPoint("where", &where) != B_OK)
        return;
    int32 buttons = 0;
    message->FindInt32("buttons", &buttons);
    BPoint screen;
    if (message->FindPoint("screen_where", &screen) != B_OK)
        screen = ConvertToScreen(where);
    fMousePosition = where;
    fMouseButtons = uint32(buttons);

    if (fDrag) {
        if (message->what == B_MOUSE_UP && buttons == 0) {
            // The release belongs to the drop target, not to the view that was pressed. The
            // target hears that the drag left it before the dropped message reaches it.
            DragOver(nullptr, where);
            // The exit hook may already have ended the drag, hence the test. Moving the session
            // into a local keeps it alive through Drop even if fDrag is reset or replaced
            // meanwhile, and frees it on return.
            std::unique_ptr<BPrivate::DragSession> drag = std::move(fDrag);
            if (drag)
                drag->Drop(screen);
            fMouseView = nullptr;
            return;
        }
        if (message->what == B_MOUSE_MOVED) {
            fDrag->MoveTo(screen);
            DragOver(FindView(where), where);
        }
        // Presses, and releases with another button still down, are swallowed during a drag.
        return;
    }

    switch (message->what) {
    case B_MOUSE_DOWN: {
        BView* view = FindView(where);
        // Recorded before the hook runs: if MouseDown removes the view, ViewDetached can clear the
        // pointer. Set afterwards, it would point at a view that is gone.
        fMouseView = view;
        // Hooks take view coordinates: for a view at offset (20, 30), the window point (25, 40)
        // becomes (5, 10).
        if (view)
            view->MouseDown(where - view->HostOffset());
        break;
    }
    case B_MOUSE_MOVED: {
        // fHoverView is left alone while a button is held, so the first move after the release
        // sends the exit and enter calls that are due.
        if (fMouseView && buttons != 0) {
            BView* view = fMouseView;
            bool inside = FindView(where) == view;
            view->MouseMoved(where - view->HostOffset(), inside ? B_INSIDE_VIEW : B_OUTSIDE_VIEW,
                             nullptr);
            break;
        }
        BView* view = FindView(where);
        if (view != fHoverView) {
            if (BView* old = fHoverView) {
                fHoverView = nullptr;
                old->MouseMoved(where - old->HostOffset(), B_EXITED_VIEW, nullptr);
            }
            // The exit hook may have removed the view under the pointer; look again.
            view = FindView(where);
            // Stored before the enter hook, so that ViewDetached can clear it if the hook removes
            // the view.
            fHoverView = view;
            if (view)
                view->MouseMoved(where - view->HostOffset(), B_ENTERED_VIEW, nullptr);
        } else if (view) {
            view->MouseMoved(where - view->HostOffset(), B_INSIDE_VIEW, nullptr);
        }
        break;
    }
    case B_MOUSE_UP: {
        // Without a pressed view the release goes to whatever is under the pointer. With two
        // buttons down, the first release keeps the capture and the second ends it.
        BView* view = fMouseView ? fMouseView : FindView(where);
        if (buttons == 0)
            fMouseView = nullptr;
        if (view)
            view->MouseUp(where - view->HostOffset());
        break;
    }
    default:
        break;
    }
}

// A key press is offered in a fixed order: drag cancel, menu bar, the close shortcut, the focus
// view, then the window itself. Releases go straight to the focus view or the window.
void BWindow::HandleKey(BMessage* message)
{
    const char* bytes = nullptr;
    if (message->FindString("bytes", &bytes) != B_OK || !bytes)
        bytes = "";
    int32 length = int32(std::strlen(bytes));
    if (message->what == B_KEY_DOWN) {
        // Escape calls a drag off: the picture goes and the release drops nothing.
        if (fDrag && length == 1 && bytes[0] == B_ESCAPE) {
            EndDrag();
            return;
        }
        if (fKeyMenuView && fKeyMenuView->HandleMenuKey(message))
            return;
        int32 modifiers = 0;
        message->FindInt32("modifiers", &modifiers);
        if ((modifiers & B_COMMAND_KEY) && (bytes[0] == 'w' || bytes[0] == 'W') && length == 1 &&
            !(fFlags & B_NOT_CLOSABLE)) {
            // Posted, not acted on here, so the close goes through the queue as a normal quit
            // request, where QuitRequested can refuse it.
            PostMessage(B_QUIT_REQUESTED);
            return;
        }
        if (fFocus)
            fFocus->KeyDown(bytes, length);
        else
            MessageReceived(message);
        return;
    }
    if (fFocus)
        fFocus->KeyUp(bytes, length);
    else
        MessageReceived(message);
}

// Tells views about the drag passing over them, with its message attached; a null view means the
// drag is over none. The same view gets B_INSIDE_VIEW, a change sends an exit and then an enter.
void BWindow::DragOver(BView* view, BPoint where)
{
    if (!fDrag)
        return;
    if (view == fDragHoverView) {
        if (view)
            view->MouseMoved(where - view->HostOffset(), B_INSIDE_VIEW, fDrag->Message());
        return;
    }
    if (BView* old = fDragHoverView) {
        fDragHoverView = nullptr;
        old->MouseMoved(where - old->HostOffset(), B_EXITED_VIEW, fDrag->Message());
    }
    // The exit hook may have ended the drag or removed the view under the pointer.
    if (!fDrag || !view)
        return;
    // Looked up again because the exit hook may have changed the view tree since the caller
    // searched it.
    view = FindView(where);
    fDragHoverView = view;
    if (view)
        view->MouseMoved(where - view->HostOffset(), B_ENTERED_VIEW, fDrag->Message());
}

// Ends the drag without a drop, after telling the hovered view that it left. With no drag running
// it calls no hook, so DragMessage can call it unconditionally.
void BWindow::EndDrag()
{
    DragOver(nullptr, fMousePosition);
    fDragHoverView = nullptr;
    fDrag.reset();
}

void BWindow::HandleDrop(BMessage* message)
{
    // The drop point is in screen coordinates: with the frame at (50, 40), a drop at (60, 45)
    // looks for the view at (10, 5). A drop on bare content goes to the window.
    BView* view = FindView(ConvertFromScreen(message->DropPoint()));
    if (view)
        BLooper::DispatchMessage(message, view);
    else
        MessageReceived(message);
}

namespace BPrivate {

// The two pointers are set as a pair, and ViewDetached clears them as a pair. HandleKey offers key
// presses to barView before the focus view sees them; a null barView stops that.
void SetKeyMenuView(BWindow* window, BMenuBar* bar, BView* barView)
{
    if (!window)
        return;
    window->fKeyMenuBar = bar;
    window->fKeyMenuView = barView;
}

// A null tracker sends input back to the views.
void SetMenuTracker(BWindow* window, MenuTracker* tracker)
{
    if (window)
        window->fMenuTracker = tracker;
}

} // namespace BPrivate

// BView::DragMessage lives here: it hands the drag to the window that runs it.
void BView::DragMessage(BMessage* message, BBitmap* bitmap, drawing_mode mode, BPoint grabPoint,
                        BHandler*)
{
    // Takes ownership before any test, so the early return below frees the bitmap as well; the
    // caller must not delete it.
    std::unique_ptr<BBitmap> picture(bitmap);
    BWindow* window = Window();
    if (!window || !message)
        return;
    // A drag started while another runs replaces it; the old picture is freed.
    window->EndDrag();
    window->fDrag = std::make_unique<BPrivate::DragSession>(window, this, *message,
                                                            std::move(picture), mode, grabPoint);
    // Puts the picture under the pointer at once instead of at the next mouse move. The remembered
    // position is in window coordinates and MoveTo is given screen ones.
    window->fDrag->MoveTo(window->ConvertToScreen(window->fMousePosition));
}
