// Desktop: the window table, the main thread's task queue, presenting and routing input.
#include "Desktop.h"

#include "IdleSeam.h"
#include "LooperRegistry.h"

#include <AppDefs.h>
#include <Application.h>
#include <InputDefs.h>
#include <Message.h>
#include <OS.h>

#include <algorithm>
#include <cmath>
#include <utility>

namespace BPrivate {

namespace {
// The one link from the free functions in AppPrivate to the living desktop: the constructor sets
// it and the destructor clears it. It is atomic because window threads read it without holding a
// lock.
std::atomic<Desktop*> sCurrent{nullptr};

// Two presses count as one multiple click within this time and distance.
constexpr bigtime_t kClickInterval = 500000;
// Compared with the x and y distances separately, so a second press 4 units right and 4 down of
// the first still counts, and one 5 units to the right does not.
constexpr float kClickSlop = 4;

// Per thread: how deep it is in looper dispatches, and whether a present's wake waits for
// the end of the item.
thread_local int tDispatching = 0;
thread_local bool tWakeOwed = false;

// Wheel events count as mouse events here; the places that follow a button press exclude them by
// hand.
bool IsMouse(InputEvent::Type type)
{
    return type == InputEvent::Type::MouseDown || type == InputEvent::Type::MouseMoved ||
           type == InputEvent::Type::MouseUp || type == InputEvent::Type::MouseWheel;
}
} // namespace

Desktop::Desktop(BackendFactory makeBackend) : fBackend(makeBackend(fFrames))
{
    sCurrent.store(this);
}

Desktop::~Desktop()
{
    // Cleared before the members are destroyed, so a call that starts from now on finds no desktop
    // instead of one half taken apart.
    sCurrent.store(nullptr);
}

Desktop* Desktop::Current()
{
    return sCurrent.load();
}

// Queues work for the main thread, the one that talks to the windows of the backend. The methods
// here change their record under fMutex first, release it, then queue the matching backend call,
// so the table is ahead of the screen and the tasks keep the order of the requests.
void Desktop::RunOnMain(std::function<void()> task)
{
    {
        std::lock_guard<OrderedMutex> lock(fTaskMutex);
        fTasks.push_back(std::move(task));
        IdleSeam::Activity();
    }
    // The wake below also covers presents this thread queued earlier without one, so none is owed
    // any more.
    tWakeOwed = false;
    fBackend->Wake();
}

// Marks the calling thread as inside a looper dispatch, so that Present can put off waking the
// main thread. Scopes nest: with a dispatch inside a dispatch the depth goes 1, 2, 1, 0, and only
// the step to 0 pays the wake.
Desktop::DispatchScope::DispatchScope()
{
    tDispatching++;
}

Desktop::DispatchScope::~DispatchScope()
{
    if (--tDispatching == 0)
        PayOwedWake();
}

void Desktop::PayOwedWake()
{
    // The flag is cleared as it is read, so one wake pays for however many presents were queued
    // since the last.
    if (!std::exchange(tWakeOwed, false))
        return;
    // Looked up anew, because the desktop that the presents went to may have gone before the
    // dispatch ended.
    if (Desktop* desktop = Current())
        desktop->fBackend->Wake();
}

// One turn of the main loop: wait if idle, turn the backend's events into messages, then run the
// queued tasks. A timeout of 0 never waits, which suits a last flush.
void Desktop::Iterate(int timeoutMs)
{
    bool haveTasks;
    {
        std::lock_guard<OrderedMutex> lock(fTaskMutex);
        // Work already in the queue must not sit out the timeout. Its wake may have been used up
        // by an earlier turn, or still be owed by a thread in the middle of a dispatch.
        haveTasks = !fTasks.empty();
    }
    if (!haveTasks && timeoutMs > 0)
        fBackend->WaitForEvents(timeoutMs);
    fBackend->PollEvents(*this);
    RunTasks();
}

void Desktop::RunTasks()
{
    // The queue is swapped out and run without the lock, so a task may itself call RunOnMain. What
    // it adds lands in fTasks and waits for the next turn, so one call here always handles a fixed
    // batch.
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard<OrderedMutex> lock(fTaskMutex);
        tasks.swap(fTasks);
        // Set under the same lock as the swap: whoever looks under that lock sees either tasks
        // waiting or a batch being run, never a gap between the two.
        fTasksBusy = !tasks.empty();
    }
    if (tasks.empty())
        return;
    for (auto& task : tasks)
        task();
    // Destroys the tasks and what they captured before the batch is reported as finished.
    tasks.clear();
    std::lock_guard<OrderedMutex> lock(fTaskMutex);
    fTasksBusy = false;
    IdleSeam::Activity();
}

// Has no time limit of its own, so done must come true in the end or contain a deadline. When
// nothing wakes the thread, stepMs bounds how long it takes until done is asked again.
void Desktop::PumpUntil(const std::function<bool()>& done, int stepMs)
{
    while (!done())
        Iterate(stepMs);
}

// Popup is tested first, so a window that is both popup and modal counts as a popup and never
// blocks the others.
int Desktop::Layer(const WindowRecord& record)
{
    if (record.traits.popup)
        return kPopupLayer;
    return record.traits.modal ? kModalLayer : kNormalLayer;
}

// The caller must hold fMutex, and the pointer is good only while it does, since another thread
// may erase the record. Id 0 belongs to no window and gives null.
Desktop::WindowRecord* Desktop::Find(int32 id)
{
    auto it = fWindows.find(id);
    return it == fWindows.end() ? nullptr : &it->second;
}

// The newest stamp wins among the shown windows of the layer: with stamps 4 and 7 the window
// stamped 7 is returned. The result is 0 when the layer shows none. The caller holds fMutex.
int32 Desktop::TopmostInLayer(int layer)
{
    int32 best = 0;
    uint64 bestStamp = 0;
    for (const auto& [id, record] : fWindows) {
        if (record.shown && Layer(record) == layer && record.stamp >= bestStamp) {
            best = id;
            bestStamp = record.stamp;
        }
    }
    return best;
}

int32 Desktop::TopmostModal()
{
    return TopmostInLayer(kModalLayer);
}

// Popups are left out on purpose, as they never own the keyboard.
int32 Desktop::TopmostShown()
{
    int32 modal = TopmostModal();
    return modal != 0 ? modal : TopmostInLayer(kNormalLayer);
}

int32 Desktop::KeyboardWindowLocked()
{
    int32 modal = TopmostModal();
    if (modal != 0)
        return modal;
    // fActive can name a window that is hidden, since Activate does not ask whether it is shown;
    // the keyboard then goes to the topmost shown one.
    WindowRecord* active = Find(fActive);
    return active && active->shown ? fActive : TopmostShown();
}

// Brings the OS focus in line with the table. The choice is made under fMutex, but the backend is
// called after it is released, so this must not be called with the mutex held.
void Desktop::FocusKeyboardWindow(bool raiseModal)
{
    int32 modal;
    int32 target;
    {
        std::lock_guard<OrderedMutex> lock(fMutex);
        modal = TopmostModal();
        target = KeyboardWindowLocked();
    }
    if (raiseModal && modal != 0)
        fBackend->RaiseWindow(modal);
    if (target != 0)
        fBackend->FocusWindow(target);
}

// The looper must not be null, as its id is read here; window may be null for a popup that another
// window's thread draws. The record is in the table before creation is queued, so a Show or Move
// that follows finds it and its task runs after CreateWindow.
int32 Desktop::Register(BWindow* window, BLooper* looper, const WindowTraits& traits)
{
    int32 id;
    {
        std::lock_guard<OrderedMutex> lock(fMutex);
        id = fNextId++;
        WindowRecord& record = fWindows[id];
        record.id = id;
        record.window = window;
        record.looper = looper;
        record.looperId = looper->LooperId();
        record.traits = traits;
        record.frame = traits.frame;
        // Kept apart from fWindows, so that a looper whose window has unregistered can still be
        // waited for until its thread is done.
        fWindowLoopers.insert(record.looperId);
    }
    RunOnMain([this, id, traits] { fBackend->CreateWindow(id, traits); });
    return id;
}

// Finds who gets the keyboard back once a modal window has gone. The caller must already have
// hidden or erased that window, or it would still be found as the topmost modal. Returns 0 while
// another modal is up, or when the next window has no messages of its own; TellActivated ignores
// 0.
int32 Desktop::ReactivatedLooperLocked(bool wasModal)
{
    if (!wasModal || TopmostModal() != 0)
        return 0;
    WindowRecord* record = Find(KeyboardWindowLocked());
    return record != nullptr && record->window != nullptr ? record->looperId : 0;
}

void Desktop::TellActivated(int32 looperId)
{
    if (looperId == 0)
        return;
    BMessage message(B_WINDOW_ACTIVATED);
    message.AddBool("active", true);
    LooperRegistry::Post(looperId, message);
}

// Takes the window out of the table first, so no new input is routed to it, and destroys the OS
// window later on the main thread. A second call for the same id finds no record and does nothing.
void Desktop::Unregister(int32 id)
{
    bool wasShown;
    bool modal;
    int32 reactivated = 0;
    {
        std::lock_guard<OrderedMutex> lock(fMutex);
        WindowRecord* record = Find(id);
        if (!record)
            return;
        // Copied out because erasing the record below leaves the pointer dangling.
        wasShown = record->shown;
        modal = record->traits.modal && !record->traits.popup;
        fWindows.erase(id);
        if (fGrab == id) {
            fGrab = 0;
            fGrabDrag = 0;
        }
        // The rest of a click on the window goes nowhere.
        if (fPressWindow == id)
            fPressWindow = 0;
        // Chosen after the erase, so the window that is going cannot be picked again.
        if (fActive == id)
            fActive = TopmostShown();
        reactivated = ReactivatedLooperLocked(wasShown && modal);
    }
    TellActivated(reactivated);
    fFrames.Remove(id);
    // wasShown is captured because the record no longer exists when the task runs. A window that
    // was never on the screen cannot have held the focus, so nothing is moved for it.
    RunOnMain([this, id, wasShown] {
        fBackend->DestroyWindow(id);
        // X drops the focus of a window that goes; the one below should have it.
        if (wasShown)
            FocusKeyboardWindow(false);
    });
}

// Updates shown state, stacking and keyboard owner in one step under the lock, then posts the
// messages and queues the backend's part. Asking for the state the window already has does
// nothing, so showing a window twice does not raise it.
void Desktop::Show(int32 id, bool shown)
{
    BMessage endDrag;
    int32 dragLooper = 0;
    int32 reactivated = 0;
    bool popup;
    bool modal;
    {
        std::lock_guard<OrderedMutex> lock(fMutex);
        WindowRecord* record = Find(id);
        if (!record || record->shown == shown)
            return;
        record->shown = shown;
        popup = record->traits.popup;
        modal = record->traits.modal && !popup;
        if (shown) {
            // A modal window takes the input from the others, so a drag in one of them ends.
            if (record->traits.modal && fGrabDrag != 0 && fGrab != id)
                dragLooper = EndDragLocked(&endDrag);
            // The new stamp must come before TopmostModal: a modal window just shown then finds
            // itself on top and becomes active. If modal A has stamp 5 and modal B is shown with
            // 6, B is found; a normal window shown next still finds B and leaves fActive alone.
            record->stamp = fNextStamp++;
            int32 modal = TopmostModal();
            // A window that opens behind a modal one does not take the keyboard from it.
            if (!record->traits.popup && (modal == 0 || modal == id))
                fActive = id;
        } else if (fActive == id) {
            fActive = TopmostShown();
        }
        if (!shown)
            reactivated = ReactivatedLooperLocked(modal);
    }
    if (dragLooper != 0)
        LooperRegistry::Post(dragLooper, endDrag);
    TellActivated(reactivated);
    RunOnMain([this, id, shown, popup, modal] {
        // The parent is looked up when the task runs, so it is the normal window on top at that
        // moment, and it is set before the window appears.
        if (shown && modal)
            fBackend->SetModalFor(id, ModalParent());
        fBackend->ShowWindow(id, shown);
        // Without a window manager SDL focuses every window it maps, popups too; a popup
        // leaves the keyboard with the window it belongs to, and a window hidden leaves it to
        // the one below. A window shown comes up and takes it, unless a modal one is up.
        if (shown && !popup) {
            fBackend->RaiseWindow(id);
            FocusKeyboardWindow(true);
        } else {
            FocusKeyboardWindow(false);
        }
    });
}

void Desktop::Move(int32 id, BPoint leftTop)
{
    {
        std::lock_guard<OrderedMutex> lock(fMutex);
        WindowRecord* record = Find(id);
        if (!record)
            return;
        // Stored at once, so WindowFrame already reports the request. When the backend later
        // reports the same position, HandleEvent sees no change and posts no B_WINDOW_MOVED.
        record->frame.OffsetTo(leftTop);
    }
    RunOnMain([this, id, leftTop] { fBackend->MoveWindow(id, leftTop); });
}

void Desktop::Resize(int32 id, float width, float height)
{
    // Whole numbers from 0 up: 99.6 becomes 100, which the task below turns into 101 pixels, and a
    // negative size becomes 0, which is 1 pixel.
    width = std::max(0.0f, std::round(width));
    height = std::max(0.0f, std::round(height));
    {
        std::lock_guard<OrderedMutex> lock(fMutex);
        WindowRecord* record = Find(id);
        if (!record)
            return;
        record->frame.right = record->frame.left + width;
        record->frame.bottom = record->frame.top + height;
    }
    RunOnMain([this, id, width, height] {
        // Lent pixels change with the window: the window draws again into the new ones.
        fFrames.Revoke(id);
        fBackend->ResizeWindow(id, int32(width) + 1, int32(height) + 1);
        fFrames.WakeIfLent(id);
    });
}

void Desktop::SetTitle(int32 id, const char* title)
{
    // Copied before anything is queued, as the caller's string need not outlive the call; null
    // becomes an empty title.
    std::string text = title ? title : "";
    {
        std::lock_guard<OrderedMutex> lock(fMutex);
        WindowRecord* record = Find(id);
        if (!record)
            return;
        record->traits.title = text;
    }
    RunOnMain([this, id, text] { fBackend->SetTitle(id, text.c_str()); });
}

void Desktop::Activate(int32 id)
{
    {
        std::lock_guard<OrderedMutex> lock(fMutex);
        WindowRecord* record = Find(id);
        if (!record)
            return;
        // A popup gets the new stamp too, so it rises among the popups although the keyboard stays
        // where it is.
        record->stamp = fNextStamp++;
        // A popup must not take the keyboard from the window it belongs to.
        if (record->traits.popup)
            return;
        fActive = id;
    }
    RunOnMain([this, id] {
        fBackend->RaiseWindow(id);
        // A modal window stays above and keeps the keyboard; otherwise this one gets it.
        FocusKeyboardWindow(true);
    });
}

int32 Desktop::ModalParent()
{
    std::lock_guard<OrderedMutex> lock(fMutex);
    return TopmostInLayer(kNormalLayer);
}

// Leaves *frame untouched when the id is gone.
bool Desktop::Frame(int32 id, BRect* frame)
{
    std::lock_guard<OrderedMutex> lock(fMutex);
    WindowRecord* record = Find(id);
    if (!record)
        return false;
    *frame = record->frame;
    return true;
}

bool Desktop::IsShown(int32 id)
{
    std::lock_guard<OrderedMutex> lock(fMutex);
    WindowRecord* record = Find(id);
    return record && record->shown;
}

// Runs on the main thread as a queued task. An empty area skips the backend, as nothing is left to
// show, but a window waiting for lent pixels is still looked after.
void Desktop::PresentDue(int32 id)
{
    render::IntRect area = fFrames.TakeDue(id);
    if (!area.IsEmpty())
        fBackend->Present(id, area);
    fFrames.WakeIfLent(id);
}

void Desktop::RequestPixels(int32 id, int width, int height)
{
    if (fFrames.Request(id, width, height))
        RunOnMain([this, id] { PresentDue(id); });
}

void Desktop::Present(int32 id, const render::Surface& frame, render::IntRect dirty)
{
    if (!fFrames.Store(id, frame, dirty))
        return;
    // Outside a dispatch nothing would pay a wake later, so the task is queued with one at once.
    if (tDispatching == 0) {
        RunOnMain([this, id] { PresentDue(id); });
        return;
    }
    {
        // Inside a dispatch the task is queued without a wake. A message that makes a window
        // present three times then wakes the main thread once, when the outermost DispatchScope
        // ends or another RunOnMain comes first.
        std::lock_guard<OrderedMutex> lock(fTaskMutex);
        fTasks.push_back([this, id] { PresentDue(id); });
        IdleSeam::Activity();
    }
    tWakeOwed = true;
}

// A null image takes the layer's picture away. A present is queued only when the frame store
// reports that something is due.
void Desktop::SetOverlay(int32 id, int32 layer, const render::Surface* image, int x, int y,
                         render::Mode mode)
{
    bool due =
        image ? fFrames.SetOverlay(id, layer, *image, x, y, mode) : fFrames.ClearOverlay(id, layer);
    if (due)
        RunOnMain([this, id] { PresentDue(id); });
}

void Desktop::MoveOverlay(int32 id, int32 layer, int x, int y)
{
    if (fFrames.MoveOverlay(id, layer, x, y))
        RunOnMain([this, id] { PresentDue(id); });
}

void Desktop::ClearOverlay(int32 id, int32 layer)
{
    if (fFrames.ClearOverlay(id, layer))
        RunOnMain([this, id] { PresentDue(id); });
}

void Desktop::SetGrab(BWindow* target, int32 dragId)
{
    BMessage endDrag;
    int32 looperId = 0;
    {
        std::lock_guard<OrderedMutex> lock(fMutex);
        int32 grab = 0;
        for (const auto& [id, record] : fWindows) {
            // The test for a null target matters: popups drawn by another thread have a null
            // window too and would match it. A target that is not registered leaves grab at 0,
            // which clears the grab.
            if (target && record.window == target)
                grab = id;
        }
        // Another window taking the grab ends the drag that held it; the drag letting go
        // of it does not need telling.
        if (fGrabDrag != 0 && grab != 0 && (grab != fGrab || dragId != fGrabDrag))
            looperId = EndDragLocked(&endDrag);
        fGrab = grab;
        fGrabDrag = grab != 0 ? dragId : 0;
    }
    if (looperId != 0)
        LooperRegistry::Post(looperId, endDrag);
}

// Fills in the message and clears the grab, but leaves the posting to the caller, who does it
// after releasing fMutex. Returns 0 when the source window has no record any more.
int32 Desktop::EndDragLocked(BMessage* message)
{
    WindowRecord* record = Find(fGrab);
    message->what = kEndDragMessage;
    message->AddInt32("drag", fGrabDrag);
    fGrab = 0;
    fGrabDrag = 0;
    return record ? record->looperId : 0;
}

BWindow* Desktop::Grab()
{
    std::lock_guard<OrderedMutex> lock(fMutex);
    WindowRecord* record = Find(fGrab);
    return record ? record->window : nullptr;
}

void Desktop::SetIcon(const std::vector<render::Surface>& sizes)
{
    // Copies of the pixels, packed, for the main thread.
    struct Copy
    {
        int width, height;
        std::vector<uint32_t> pixels;
    };
    // Shared, because std::function copies its captures: the pixels are then copied once, and they
    // stay alive while the task's surfaces point into them.
    auto copies = std::make_shared<std::vector<Copy>>();
    for (const render::Surface& icon : sizes) {
        if (!icon.IsValid())
            continue;
        Copy& copy = copies->emplace_back(Copy{icon.width, icon.height, {}});
        copy.pixels.resize(size_t(icon.width) * icon.height);
        // Goes row by row to drop any padding: an icon 3 pixels wide with 16 bytes per row gives
        // 12 bytes from each row.
        for (int y = 0; y < icon.height; y++) {
            std::memcpy(copy.pixels.data() + size_t(y) * icon.width,
                        icon.bits + size_t(y) * icon.bytesPerRow, size_t(icon.width) * 4);
        }
    }
    if (copies->empty())
        return;
    RunOnMain([this, copies] {
        std::vector<render::Surface> surfaces;
        for (Copy& copy : *copies)
            surfaces.push_back(render::Surface::Over(copy.pixels.data(), copy.width, copy.height));
        fBackend->SetIcon(surfaces);
    });
}

// Orders the windows from bottom to top: hidden ones first, then by layer, then by stamp. A shown
// window in a higher layer with stamp 4 therefore lies above one in a lower layer with stamp 9.
// The caller holds fMutex.
std::vector<Desktop::WindowRecord> Desktop::SortedLocked()
{
    std::vector<WindowRecord> records;
    for (const auto& [id, record] : fWindows)
        records.push_back(record);
    std::stable_sort(records.begin(), records.end(),
                     [](const WindowRecord& a, const WindowRecord& b) {
                         if (a.shown != b.shown)
                             return !a.shown;
                         if (Layer(a) != Layer(b))
                             return Layer(a) < Layer(b);
                         return a.stamp < b.stamp;
                     });
    return records;
}

std::vector<Desktop::WindowRecord> Desktop::Windows()
{
    std::lock_guard<OrderedMutex> lock(fMutex);
    return SortedLocked();
}

std::vector<int32> Desktop::WindowLoopers()
{
    std::vector<int32> loopers;
    {
        std::lock_guard<OrderedMutex> lock(fMutex);
        loopers.assign(fWindowLoopers.begin(), fWindowLoopers.end());
    }
    // The registry is asked outside our mutex; a looper that is gone never comes back.
    std::vector<int32> living;
    std::vector<int32> gone;
    for (int32 id : loopers)
        (LooperRegistry::Exists(id) ? living : gone).push_back(id);
    std::lock_guard<OrderedMutex> lock(fMutex);
    // Only ids found dead are erased, rather than the set being replaced, so a looper registered
    // while the mutex was free is kept.
    for (int32 id : gone)
        fWindowLoopers.erase(id);
    return living;
}

int32 Desktop::LooperOf(int32 id)
{
    std::lock_guard<OrderedMutex> lock(fMutex);
    WindowRecord* record = Find(id);
    return record ? record->looperId : 0;
}

// Popups count as well, since their record carries the id of the looper that draws them.
bool Desktop::HasWindowOf(int32 looperId)
{
    std::lock_guard<OrderedMutex> lock(fMutex);
    for (const auto& [id, record] : fWindows) {
        if (record.looperId == looperId)
            return true;
    }
    return false;
}

int32 Desktop::CountWindows()
{
    std::lock_guard<OrderedMutex> lock(fMutex);
    return int32(fWindows.size());
}

int32 Desktop::WindowAtLocked(BPoint point)
{
    std::vector<WindowRecord> records = SortedLocked();
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        // Pixel centres sit on whole numbers, so a pixel reaches half a unit past its centre.
        BRect area = it->frame;
        // The far edges are exclusive, so neighbours never share a point: a frame from 0 to 99
        // covers -0.5 up to but not including 99.5, which is 100 pixels, and 99.5 belongs to a
        // window that starts at 100.
        if (it->shown && point.x >= area.left - 0.5f && point.x < area.right + 0.5f &&
            point.y >= area.top - 0.5f && point.y < area.bottom + 0.5f)
            return it->id;
    }
    return 0;
}

int32 Desktop::WindowAt(BPoint point)
{
    std::lock_guard<OrderedMutex> lock(fMutex);
    return WindowAtLocked(point);
}

// Called by the backend on the main thread from PollEvents. Mouse and key events go to RouteInput,
// which honours the grab; the rest concern the window they name. The table is updated and the
// message built under fMutex, and posting waits until it is released.
void Desktop::HandleEvent(const InputEvent& event)
{
    if (IsMouse(event.type) || event.type == InputEvent::Type::KeyDown ||
        event.type == InputEvent::Type::KeyUp) {
        RouteInput(event);
        return;
    }
    BMessage message;
    int32 looperId = 0;
    bool blocked = false;
    {
        std::lock_guard<OrderedMutex> lock(fMutex);
        WindowRecord* record = Find(event.window);
        // What happens to a window drawn by another's thread is not the owner's to hear.
        if (!record || record->window == nullptr)
            return;
        looperId = record->looperId;
        switch (event.type) {
        case InputEvent::Type::Close: {
            // A modal window blocks the other windows' close buttons too.
            int32 modal = TopmostModal();
            if (modal != 0 && modal != event.window)
                return;
            message.what = B_QUIT_REQUESTED;
            break;
        }
        case InputEvent::Type::Moved:
            if (record->frame.LeftTop() == event.leftTop)
                return;
            record->frame.OffsetTo(event.leftTop);
            message.what = B_WINDOW_MOVED;
            message.AddPoint("where", event.leftTop);
            message.AddRect("frame", record->frame);
            break;
        case InputEvent::Type::Resized: {
            // Pixel counts become BRect sizes: 101 pixels are a width of 100. A size that Resize
            // already stored compares equal and is not reported back to the window.
            float width = float(event.width - 1);
            float height = float(event.height - 1);
            if (record->frame.Width() == width && record->frame.Height() == height)
                return;
            record->frame.right = record->frame.left + width;
            record->frame.bottom = record->frame.top + height;
            message.what = B_WINDOW_RESIZED;
            message.AddFloat("width", width);
            message.AddFloat("height", height);
            message.AddRect("frame", record->frame);
            break;
        }
        case InputEvent::Type::Activated:
            // Losing the keyboard leaves fActive as it is, so the window stays the application's
            // choice when the focus returns.
            if (event.active && !record->traits.popup) {
                // A window manager gives the keyboard to a window a click lands on, also to
                // one a modal window blocks (a click on its title bar). Behind a modal window
                // a window has not got the keyboard, whatever the OS says: the modal one takes
                // it back below, and the window hears it has it when the last modal one goes.
                const int32 modal = TopmostModal();
                blocked = modal != 0 && modal != event.window;
                if (blocked)
                    break;
                fActive = event.window;
            }
            message.what = B_WINDOW_ACTIVATED;
            message.AddBool("active", event.active);
            break;
        case InputEvent::Type::Minimized:
            message.what = B_MINIMIZE;
            message.AddBool("minimize", event.minimized);
            break;
        default:
            return;
        }
    }
    // Handled out here because FocusKeyboardWindow locks fMutex itself. The blocked window gets no
    // message.
    if (blocked) {
        FocusKeyboardWindow(true);
        return;
    }
    LooperRegistry::Post(looperId, message);
}

// Finds the window an event belongs to, lets the grab override it, drops what a modal window
// blocks, and posts the message in the target's coordinates.
void Desktop::RouteInput(const InputEvent& event)
{
    bool mouse = IsMouse(event.type);
    bigtime_t when = event.when ? event.when : system_time();
    // Looked at before grab and modal checks, so quitting works during a menu or an alert too. The
    // key press is consumed and no window sees it.
    if (event.type == InputEvent::Type::KeyDown && (event.modifiers & B_COMMAND_KEY) &&
        (event.bytes == "q" || event.bytes == "Q")) {
        if (be_app)
            be_app->PostMessage(B_QUIT_REQUESTED);
        return;
    }

    // Click to focus: the OS does not move the keyboard by itself (X without a window
    // manager). A popup keeps it where it was; while a modal window is up it is its own, also
    // when the click itself goes nowhere.
    if (event.type == InputEvent::Type::MouseDown && event.window != 0) {
        int32 focus = 0;
        {
            std::lock_guard<OrderedMutex> lock(fMutex);
            WindowRecord* clicked = Find(event.window);
            if (clicked && !clicked->traits.popup) {
                int32 modal = TopmostModal();
                focus = modal != 0 ? modal : event.window;
            }
        }
        if (focus != 0)
            fBackend->FocusWindow(focus);
    }

    BMessage message;
    int32 looperId = 0;
    {
        std::lock_guard<OrderedMutex> lock(fMutex);
        int32 source = event.window;
        if (source == 0 && !mouse)
            source = fActive ? fActive : TopmostShown();
        // The backend named no window. While a button is held, moves and releases stay with the
        // window that was pressed, even outside its frame; presses and wheel turns go to whatever
        // lies under the pointer.
        if (source == 0 && mouse) {
            if (fPressHeld && event.type != InputEvent::Type::MouseDown &&
                event.type != InputEvent::Type::MouseWheel)
                source = fPressWindow;
            else
                source = WindowAtLocked(event.screenWhere);
        }
        if (mouse && event.type != InputEvent::Type::MouseWheel) {
            if (event.type == InputEvent::Type::MouseDown) {
                fPressWindow = source;
                // Kept apart from fPressWindow because Unregister sets only that one to 0: the
                // press then still counts as held, and its moves and release go to no window
                // instead of the one below. A press that hit nothing is not held.
                fPressHeld = source != 0;
            } else if (event.buttons == 0) {
                // Cleared only after source was chosen, so the last release still reaches the
                // pressed window. A move that reports no buttons ends the press as well.
                fPressWindow = 0;
                fPressHeld = false;
            }
        }
        int32 target = fGrab ? fGrab : source;
        WindowRecord* record = Find(target);
        // A window drawn by another's thread (a menu popup) gets input only by the grab its
        // owner holds, in the owner's coordinates.
        if (!record || record->window == nullptr)
            return;
        // A grab is exempt from the modal check, as its target was chosen explicitly.
        if (fGrab == 0) {
            int32 modal = TopmostModal();
            if (modal != 0 && target != modal && !record->traits.popup)
                return;
        }
        looperId = record->looperId;
        // Relative to the target, which under a grab may not be the window below the pointer: with
        // its left-top at (100, 50), a point at (130, 70) becomes (30, 20).
        BPoint where = event.screenWhere - record->frame.LeftTop();

        switch (event.type) {
        case InputEvent::Type::MouseDown: {
            message.what = B_MOUSE_DOWN;
            int32 clicks = event.clicks;
            // The backend gave no click count, so it is worked out from the previous press. A
            // press 300 ms later and 2 units away makes 2, another 300 ms after that makes 3, and
            // one after a pause of 600 ms starts again at 1.
            if (clicks <= 0) {
                BPoint d = event.screenWhere - fLastClickPoint;
                bool again = target == fLastClickWindow && event.buttons == fLastClickButtons &&
                             when - fLastClickTime <= kClickInterval &&
                             std::fabs(d.x) <= kClickSlop && std::fabs(d.y) <= kClickSlop;
                fClicks = again ? fClicks + 1 : 1;
                clicks = fClicks;
            }
            // Stored after the comparison, for the next press: time and distance are measured from
            // press to press, not from the first of the series.
            fLastClickWindow = target;
            fLastClickButtons = event.buttons;
            fLastClickTime = when;
            fLastClickPoint = event.screenWhere;
            message.AddInt32("clicks", clicks);
            // A click brings its window forward and gives it the keyboard.
            if (fGrab == 0 && !record->traits.popup) {
                record->stamp = fNextStamp++;
                fActive = target;
            }
            break;
        }
        case InputEvent::Type::MouseMoved:
            message.what = B_MOUSE_MOVED;
            break;
        case InputEvent::Type::MouseUp:
            message.what = B_MOUSE_UP;
            break;
        case InputEvent::Type::MouseWheel:
            message.what = B_MOUSE_WHEEL_CHANGED;
            message.AddFloat("be:wheel_delta_y", event.wheelDelta);
            break;
        case InputEvent::Type::KeyDown:
            message.what = B_KEY_DOWN;
            break;
        // Key releases end up here, as HandleEvent passes on only mouse events, key presses and
        // key releases.
        default:
            message.what = B_KEY_UP;
            break;
        }
        if (mouse) {
            message.AddPoint("where", where);
            message.AddPoint("screen_where", event.screenWhere);
            message.AddInt32("buttons", event.buttons);
        } else {
            message.AddString("bytes", event.bytes.c_str());
            message.AddInt32("key", event.key);
        }
        message.AddInt32("modifiers", event.modifiers);
        message.AddInt64("when", when);
    }
    // Posted by looper id after the lock is released: the window may unregister in between, and an
    // id cannot dangle as a pointer to its looper would.
    LooperRegistry::Post(looperId, message);
}

} // namespace BPrivate
