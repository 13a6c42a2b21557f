// Desktop: the main thread's side of the application: windows, input routing, queued requests.
#pragma once

#include <AppPrivate.h>
#include <Backend.h>
#include <BackendChoice.h>
#include <FrameStore.h>

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include <OrderedMutex.h>
#include <set>
#include <string>
#include <vector>

class BMessage;

namespace BPrivate {

// Window threads call in from anywhere; what touches the OS runs as a task on the main
// thread, in the order requested. The window table answers at once (frames, shown state), so a
// window's own view of itself never waits for the display.
class Desktop : public EventSink
{
public:
    struct WindowRecord
    {
        int32 id = 0;
        // Null for a window without a thread of its own, drawn on looper's (a menu popup).
        BWindow* window = nullptr;
        BLooper* looper = nullptr;
        int32 looperId = 0;
        WindowTraits traits;
        BRect frame;
        bool shown = false;
        uint64 stamp = 0; // stacking: higher is nearer the top within a layer
    };

    // The backend is made here, with the desktop's frames; it is opened by the caller.
    explicit Desktop(BackendFactory makeBackend);
    ~Desktop();

    // The desktop of the living application, or null.
    static Desktop* Current();

    Backend& GetBackend() { return *fBackend; }
    // Device pixels per unit of the current desktop's display; 1 when there is none.
    static int CurrentScale()
    {
        Desktop* desktop = Current();
        return desktop ? desktop->fBackend->Scale() : 1;
    }
    FrameStore& Frames() { return fFrames; }

    // Any thread.
    void RunOnMain(std::function<void()> task);
    void Wake() { fBackend->Wake(); }

    // While one is alive on a thread (a looper dispatching one item under its lock), the wake
    // a present of the item asks for waits for the item's end, so the window's update does not
    // wait on waking the main thread. A wait for an answer (Reply) pays it at once.
    class DispatchScope
    {
    public:
        DispatchScope();
        ~DispatchScope();
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;
    };
    // Wakes the main thread if a present on this thread has left it to do.
    static void PayOwedWake();

    // Main thread: waits up to timeoutMs for work, then handles OS events and queued tasks.
    void Iterate(int timeoutMs);
    // Main thread: iterates until done() holds (the application waiting for a window),
    // looking again at least every stepMs.
    void PumpUntil(const std::function<bool()>& done, int stepMs = 10);
    // No task queued or running; otherwise says so in why. Defined by the headless test
    // library (IdleQueries.cpp): the program never asks.
    bool IsIdle(std::string* why);

    int32 Register(BWindow* window, BLooper* looper, const WindowTraits& traits);
    void Unregister(int32 id);
    void Show(int32 id, bool shown);
    void Move(int32 id, BPoint leftTop);
    void Resize(int32 id, float width, float height);
    void SetTitle(int32 id, const char* title);
    void Activate(int32 id);
    bool Frame(int32 id, BRect* frame);
    bool IsShown(int32 id);
    void Present(int32 id, const render::Surface& frame, render::IntRect dirty);
    // The window waits for the display to lend it pixels of that size (SharedFrame).
    void RequestPixels(int32 id, int width, int height);
    void SetOverlay(int32 id, int32 layer, const render::Surface* image, int x, int y,
                    render::Mode mode);
    void MoveOverlay(int32 id, int32 layer, int x, int y);
    void ClearOverlay(int32 id, int32 layer);
    // dragId is not 0 when a drag takes the grab for its source window (SetDragGrab).
    void SetGrab(BWindow* target, int32 dragId = 0);
    BWindow* Grab();
    void SetIcon(const std::vector<render::Surface>& sizes);

    // The loopers of every window ever registered whose looper still exists, whether the
    // window is still on the desktop or already tearing itself down.
    std::vector<int32> WindowLoopers();
    // The looper of the window; 0 when it is gone.
    int32 LooperOf(int32 id);
    // Whether a window of that looper is on the desktop.
    bool HasWindowOf(int32 looperId);

    // Bottom to top: hidden windows, then shown ones by layer (normal, modal, popup) and stamp.
    std::vector<WindowRecord> Windows();
    int32 CountWindows();
    // The topmost shown window whose frame holds the point; 0 when none.
    int32 WindowAt(BPoint screenPoint);

    void HandleEvent(const InputEvent& event) override;

private:
    // Stacking layers, lowest first.
    static constexpr int kNormalLayer = 0;
    static constexpr int kModalLayer = 1;
    static constexpr int kPopupLayer = 2;
    static int Layer(const WindowRecord& record);
    WindowRecord* Find(int32 id);
    // These need fMutex held.
    std::vector<WindowRecord> SortedLocked();
    int32 WindowAtLocked(BPoint screenPoint);
    // The shown window of that layer raised last; 0 when none.
    int32 TopmostInLayer(int layer);
    int32 TopmostModal();
    // The topmost shown window that is not a popup.
    int32 TopmostShown();
    // The window that should have the keyboard: the topmost modal one while one is shown,
    // else the active one.
    int32 KeyboardWindowLocked();
    // Main thread: gives that window the keyboard (popups never take it); raiseModal first
    // brings a shown modal window above the others.
    void FocusKeyboardWindow(bool raiseModal);
    // When a shown modal window goes (wasModal) and none is left: the looper of the window
    // that has the keyboard again, which hears so (TellActivated); otherwise 0.
    int32 ReactivatedLooperLocked(bool wasModal);
    static void TellActivated(int32 looperId);
    // The topmost shown normal window, which a modal window being shown belongs to.
    int32 ModalParent();
    void RunTasks();
    void PresentDue(int32 id);
    void RouteInput(const InputEvent& event);
    // Needs fMutex held: the drag holding the grab is over; the grab goes. The looper to tell
    // and the message for it come back, to be posted once the mutex is released.
    int32 EndDragLocked(BMessage* message);

    // Before the backend, which presents from it.
    FrameStore fFrames;
    std::unique_ptr<Backend> fBackend;

    OrderedMutex fTaskMutex{LockPlace::kDesktopTasks};
    std::deque<std::function<void()>> fTasks;
    bool fTasksBusy = false;

    OrderedMutex fMutex{LockPlace::kDesktopWindows};
    std::map<int32, WindowRecord> fWindows;
    // Outlives the window's record: a window leaves the desktop early in its destructor.
    std::set<int32> fWindowLoopers;
    int32 fNextId = 1;
    uint64 fNextStamp = 1;
    int32 fActive = 0;
    int32 fGrab = 0;
    int32 fGrabDrag = 0; // the drag that holds the grab, or 0
    // While a button is held, the window that took the press keeps the pointer, as X does
    // for real windows; used for events the backend names no window for. 0 with fPressHeld
    // set: that window went, and what is left of the click goes nowhere.
    int32 fPressWindow = 0;
    bool fPressHeld = false;

    // Double-click counting for backends that do not count clicks themselves.
    int32 fLastClickWindow = 0;
    int32 fLastClickButtons = 0;
    bigtime_t fLastClickTime = 0;
    BPoint fLastClickPoint;
    int32 fClicks = 0;
};

} // namespace BPrivate
