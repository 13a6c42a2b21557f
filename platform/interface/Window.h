// BWindow: a window with its own message thread, its views, and its backing buffer.
#pragma once

#include <InterfaceDefs.h>
#include <Looper.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <memory>
#include <string>

class BMenuBar;
class BMessage;
class BView;
class BWindow;
namespace BPrivate {
class WindowCanvas;
class DragSession;
class MenuTracker;
// The menu bar calls this when it is attached (and with nulls when it leaves), so that the
// window hands it key downs first; barView is the bar itself seen as a BView.
void SetKeyMenuView(BWindow* window, BMenuBar* bar, BView* barView);
// While set, and while the tracker takes input, the window hands it every mouse, wheel and
// key message instead of its views: a menu of its bar is open.
void SetMenuTracker(BWindow* window, MenuTracker* tracker);
} // namespace BPrivate

// A window is made hidden; the first Show starts its thread. Before that the creating thread
// may change it freely; afterwards, lock it (Lock, or a view's LockLooper) or post to it.
// Frame() is the content area in screen coordinates; ResizeTo(w, h) makes it w + 1 by h + 1
// pixels and keeps the left-top.
//
// B_QUIT_REQUESTED (the close button, Ctrl+W, or posted) asks QuitRequested; true closes the
// window and deletes it. Input goes to the view under the pointer, in that view's coordinates;
// while a button is held, moves and the release go to the view that took the press. Keys go
// to the focus view, else to the window's MessageReceived.
class BWindow : public BLooper
{
public:
    BWindow(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
            uint32 workspace = B_CURRENT_WORKSPACE);
    BWindow(BRect frame, const char* title, window_type type, uint32 flags,
            uint32 workspace = B_CURRENT_WORKSPACE);
    // Only Quit() should delete a shown window. Deletes every view.
    virtual ~BWindow();

    void Show();
    void Hide();
    bool IsHidden() const;
    // Brings the window to the front and gives it the keyboard.
    void Activate(bool active = true);
    bool IsActive() const { return fActive; }

    BRect Frame() const;
    BRect Bounds() const;
    void MoveTo(BPoint leftTop);
    void MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
    void MoveBy(float dx, float dy);
    void ResizeTo(float width, float height);
    void ResizeBy(float dw, float dh);
    BPoint ConvertToScreen(BPoint point) const;
    BRect ConvertToScreen(BRect rect) const;
    BPoint ConvertFromScreen(BPoint point) const;
    BRect ConvertFromScreen(BRect rect) const;

    // The window's top-level views.
    void AddChild(BView* child, BView* before = nullptr);
    bool RemoveChild(BView* child);
    int32 CountChildren() const;
    BView* ChildAt(int32 index) const;
    BView* FindView(const char* name) const;
    // The deepest shown view under a point in window coordinates; null when none.
    BView* FindView(BPoint point) const;
    BView* CurrentFocus() const { return fFocus; }
    // The menu bar that takes Ctrl+letter shortcuts and F10, or null.
    BMenuBar* KeyMenuBar() const { return fKeyMenuBar; }

    const char* Title() const { return fTitle.c_str(); }
    // "w>" and the title, as a window's thread has long been named.
    std::string ThreadName() const override { return "w>" + fTitle; }
    void SetTitle(const char* title);
    window_look Look() const { return fLook; }
    window_feel Feel() const { return fFeel; }
    uint32 Flags() const { return fFlags; }
    uint32 Workspaces() const { return fWorkspaces; }

    // Draws what is invalid now rather than after the current message.
    void UpdateIfNeeded();

    // Hooks.
    bool QuitRequested() override;
    void MessageReceived(BMessage* message) override;
    void DispatchMessage(BMessage* message, BHandler* handler) override;
    virtual void FrameMoved(BPoint newLeftTop);
    virtual void FrameResized(float width, float height);
    virtual void WindowActivated(bool active);
    // Called when the desktop minimises or hides the window (true) and when it is back in
    // sight (false); the base records it. The platform offers no way to minimise from here.
    virtual void Minimize(bool minimize);
    // Called on the window's thread when a menu of its bar opens, before it shows.
    virtual void MenusBeginning();
    bool IsMinimized() const { return fMinimized; }

    thread_id Run() override;
    void Quit() override;

    // ---- Platform use. ----
    // The id the application knows the window by (> 0).
    int32 WindowId() const { return fId; }
    // The last pointer position seen (window coordinates) and the buttons held then.
    BPoint LastMousePosition() const { return fMousePosition; }
    uint32 LastMouseButtons() const { return fMouseButtons; }
    BPrivate::WindowCanvas* Canvas() const { return fCanvas.get(); }
    // Ends a drag this window runs without a drop, as Escape or a menu opening does; the
    // picture goes. Nothing happens when no drag runs.
    void CancelDrag() { EndDrag(); }

private:
    friend class BView;
    friend class BPrivate::DragSession;
    friend class BPrivate::WindowCanvas;
    friend void BPrivate::SetKeyMenuView(BWindow*, BMenuBar*, BView*);
    friend void BPrivate::SetMenuTracker(BWindow*, BPrivate::MenuTracker*);

    void Init(BRect frame, const char* title, window_look look, window_feel feel, uint32 flags,
              uint32 workspace);
    void HandleMouse(BMessage* message);
    // Input for the open menus; false when none are open.
    bool HandleMenuInput(BMessage* message);
    void HandleKey(BMessage* message);
    void HandleDrop(BMessage* message);
    // Ends the drag without a drop; the view under the pointer hears that it left.
    void EndDrag();
    // The view under the pointer during a drag hears B_ENTERED_VIEW, B_INSIDE_VIEW and,
    // when the pointer goes elsewhere or the drag ends, B_EXITED_VIEW, each with the message.
    void DragOver(BView* view, BPoint where);
    void ContentResized(float width, float height);
    void SetFocus(BView* view);
    // A view leaves the window: forget every pointer to it or its descendants.
    void ViewDetached(BView* view);
    void ScheduleUpdate();

    int32 fId = 0;
    std::string fTitle;
    window_look fLook;
    window_feel fFeel;
    uint32 fFlags;
    uint32 fWorkspaces;
    BRect fFrame;
    bool fShown = false;
    bool fActive = false;
    bool fMinimized = false;
    bool fUpdatePosted = false;
    bool fDispatching = false;

    std::unique_ptr<BPrivate::WindowCanvas> fCanvas;
    BView* fFocus = nullptr;
    BView* fMouseView = nullptr; // took the press; gets moves and the release
    BView* fHoverView = nullptr; // last view under the pointer with no button held
    BPoint fMousePosition;
    uint32 fMouseButtons = 0;
    BMenuBar* fKeyMenuBar = nullptr;
    BView* fKeyMenuView = nullptr;
    BPrivate::MenuTracker* fMenuTracker = nullptr;
    std::unique_ptr<BPrivate::DragSession> fDrag;
    BView* fDragHoverView = nullptr; // under the pointer during the drag
};
