// The headless test API: injection as main-thread tasks, the idle wait, pixel reads, HeadlessRun.
#include <HeadlessTesting.h>

#include "HeadlessBackend.h"
#include "IdleTracker.h"

#include <AppDefs.h>
#include <AppPrivate.h>
#include <Application.h>
#include <BackendChoice.h>
#include <Desktop.h>
#include <FrameStore.h>
#include <LooperRegistry.h>
#include <OS.h>
#include <ScreenPrivate.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace BPrivate {

namespace {
// Listening from the start, so that no wait on purpose before the first WaitForIdle is missed.
[[maybe_unused]] const bool sTracking = (IdleTracker::Get(), true);
// The buttons held according to the injected presses and releases.
std::atomic<int32> sHeldButtons{0};

// For calls that make no sense without a desktop; queries use Desktop::Current() themselves and
// give an empty answer instead.
Desktop& NeedDesktop()
{
    Desktop* desktop = Desktop::Current();
    if (!desktop)
        debugger("Programmer Error: headless input needs a BApplication");
    return *desktop;
}

// Null both without a desktop and when another kind of backend is open, so callers have to test
// it.
HeadlessBackend* Headless()
{
    Desktop* desktop = Desktop::Current();
    return desktop ? dynamic_cast<HeadlessBackend*>(&desktop->GetBackend()) : nullptr;
}

void Inject(const InputEvent& event)
{
    Desktop& desktop = NeedDesktop();
    // The event is captured by value because the injecting function may have returned before the
    // main thread runs the task. A test that wants to see the effect waits with WaitForIdle first.
    desktop.RunOnMain([&desktop, event] { desktop.HandleEvent(event); });
}

InputEvent MouseEvent(InputEvent::Type type, BPoint point, int32 buttons, int32 modifiers)
{
    InputEvent event;
    event.type = type;
    event.screenWhere = point;
    event.buttons = buttons;
    event.modifiers = modifiers;
    // The time is that of the injection, not of the later handling on the main thread.
    event.when = system_time();
    return event;
}

InputEvent KeyEvent(InputEvent::Type type, const char* bytes, int32 key, int32 modifiers)
{
    InputEvent event;
    event.type = type;
    // A null pointer stands for a key without text and becomes an empty string.
    event.bytes = bytes ? bytes : "";
    event.key = key;
    event.modifiers = modifiers;
    event.when = system_time();
    return event;
}

HeadlessWindow InfoOf(const Desktop::WindowRecord& record)
{
    HeadlessWindow info;
    info.id = record.id;
    info.window = record.window;
    info.looper = record.looper;
    info.title = record.traits.title;
    info.frame = record.frame;
    info.shown = record.shown;
    info.modal = record.traits.modal;
    info.popup = record.traits.popup;
    return info;
}

rgb_color ToRgb(render::Color color)
{
    return make_color(color.red, color.green, color.blue, color.alpha);
}
} // namespace

void UseSdlBackendWithoutPlacing()
{
    ChooseBackend(
        [](FrameStore& frames) { return CreateSdlBackend(frames, {.placeWindows = false}); });
}

// The settings are stored before the backend is chosen, since CreateHeadlessBackend takes no such
// arguments and reads them when it is called. Call this before the application is made.
void UseHeadlessBackend(int scale, bool placeWindows, BRect screen, BRect workArea)
{
    SetHeadlessScale(scale);
    SetHeadlessPlacesWindows(placeWindows);
    SetHeadlessScreen(screen, workArea);
    ChooseBackend(&CreateHeadlessBackend);
}

std::vector<HeadlessWindow> HeadlessWindows()
{
    std::vector<HeadlessWindow> windows;
    if (Desktop* desktop = Desktop::Current()) {
        for (const Desktop::WindowRecord& record : desktop->Windows())
            windows.push_back(InfoOf(record));
    }
    return windows;
}

bool FindHeadlessWindow(const char* title, HeadlessWindow* out)
{
    // With equal titles the first in the desktop's list wins. A null title matches nothing, and
    // *out is written on success alone.
    for (const HeadlessWindow& window : HeadlessWindows()) {
        if (title && window.title == title) {
            *out = window;
            return true;
        }
    }
    return false;
}

bool FindShownModalWindow(HeadlessWindow* out)
{
    std::vector<HeadlessWindow> windows = HeadlessWindows();
    // Searched from the back, so of two shown modal windows the one later in the desktop's list is
    // found.
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        if (it->shown && it->modal) {
            *out = *it;
            return true;
        }
    }
    return false;
}

void InjectMouseDown(BPoint screenPoint, int32 buttons, int32 modifiers)
{
    // fetch_or returns the buttons held before, so the new ones are or-ed in again for the event:
    // with 1 held, pressing 2 sends 3.
    int32 held = sHeldButtons.fetch_or(buttons) | buttons;
    Inject(MouseEvent(InputEvent::Type::MouseDown, screenPoint, held, modifiers));
}

void InjectMouseMove(BPoint screenPoint, int32 buttons, int32 modifiers)
{
    // A move states the whole set of held buttons and replaces what presses and releases had built
    // up; passing 0 in the middle of a drag means that nothing is held any more.
    sHeldButtons.store(buttons);
    Inject(MouseEvent(InputEvent::Type::MouseMoved, screenPoint, buttons, modifiers));
}

void InjectMouseUp(BPoint screenPoint, int32 buttons, int32 modifiers)
{
    // The event carries the buttons still down after the release: with 3 held, letting go of 1
    // sends 2. Releasing a button that was not held changes nothing.
    int32 held = sHeldButtons.fetch_and(~buttons) & ~buttons;
    Inject(MouseEvent(InputEvent::Type::MouseUp, screenPoint, held, modifiers));
}

void InjectMouseWheel(BPoint screenPoint, float notches)
{
    // The wheel leaves the held buttons as they are and sends them along, with no modifiers.
    InputEvent event =
        MouseEvent(InputEvent::Type::MouseWheel, screenPoint, sHeldButtons.load(), 0);
    event.wheelDelta = notches;
    Inject(event);
}

void InjectKeyDown(const char* bytes, int32 key, int32 modifiers)
{
    Inject(KeyEvent(InputEvent::Type::KeyDown, bytes, key, modifiers));
}

void InjectKeyUp(const char* bytes, int32 key, int32 modifiers)
{
    Inject(KeyEvent(InputEvent::Type::KeyUp, bytes, key, modifiers));
}

void InjectCloseRequest(int32 windowId)
{
    InputEvent event;
    event.type = InputEvent::Type::Close;
    event.window = windowId;
    Inject(event);
}

void InjectMinimize(int32 windowId, bool minimized)
{
    InputEvent event;
    event.type = InputEvent::Type::Minimized;
    event.window = windowId;
    event.minimized = minimized;
    Inject(event);
}

void InjectActivation(int32 windowId)
{
    // The manager raised the window and gave it the keyboard before the application hears.
    if (HeadlessBackend* backend = Headless()) {
        // Set directly on the calling thread, which the backend's atomics allow, while the event
        // below is queued: HeadlessFocusedWindow may name the window before the desktop has
        // handled the activation.
        backend->RaiseWindow(windowId);
        backend->FocusWindow(windowId);
    }
    InputEvent event;
    event.type = InputEvent::Type::Activated;
    event.window = windowId;
    event.active = true;
    Inject(event);
}

int32 HeadlessFocusedWindow()
{
    HeadlessBackend* backend = Headless();
    // 0 means that no window had the keyboard yet, or that no headless backend is open.
    return backend ? backend->FocusedWindow() : 0;
}

int32 HeadlessRaisedWindow()
{
    HeadlessBackend* backend = Headless();
    return backend ? backend->RaisedWindow() : 0;
}

bool IsIdleNow(std::string* why)
{
    // Idle only counts when nothing at all happened while we looked at every queue in turn:
    // any post, dispatch or task in between shows in the activity count.
    IdleTracker& tracker = IdleTracker::Get();
    uint64 before = tracker.ActivityCount();
    std::string busy;
    Desktop* desktop = Desktop::Current();
    // Without a desktop there is no input or task queue of its own to ask, and the loopers alone
    // decide.
    bool idle = desktop ? desktop->IsIdle(&busy) : true;
    auto waiting = [&tracker](const BLooper* looper) { return tracker.IsWaiting(looper); };
    // AllIdle stands left of the && so that the loopers are asked even when the desktop is already
    // known to be busy.
    idle = LooperRegistry::AllIdle(waiting, &busy) && idle;
    if (why)
        *why = busy;
    // When activity during the check is the sole reason for false, the text in *why may be empty.
    return idle && tracker.ActivityCount() == before;
}

void SetScreenFrameProvider(BRect (*provider)())
{
    gScreenFrameProvider.store(provider);
}

bool WaitForIdle(bigtime_t timeout, std::string* why)
{
    bigtime_t deadline = system_time() + timeout;
    std::string busy;
    // The state is checked before the clock, so even a timeout of 0 gets one look. On success *why
    // is left untouched.
    while (!IsIdleNow(&busy)) {
        if (system_time() >= deadline) {
            // Times are in microseconds, hence the division: a timeout of 5000000 is reported as
            // 5000 ms.
            std::fprintf(stderr, "WaitForIdle: still busy after %lld ms: %s\n",
                         static_cast<long long>(timeout / 1000), busy.c_str());
            if (why)
                *why = busy;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    return true;
}

rgb_color ReadPixel(int32 windowId, int32 x, int32 y)
{
    // Alpha 0 tells the caller that there was nothing to read: no headless backend, no such
    // window, or a point outside it. Here x and y are device pixels within the window.
    render::Color color{0, 0, 0, 0};
    if (HeadlessBackend* backend = Headless()) {
        if (backend->ReadPixel(windowId, x, y, &color))
            return ToRgb(color);
    }
    return make_color(0, 0, 0, 0);
}

rgb_color ReadScreenPixel(int32 x, int32 y)
{
    if (x < 0 || y < 0 || x > 1023 || y > 767)
        return make_color(0, 0, 0, 0);
    Desktop* desktop = Desktop::Current();
    if (!desktop)
        return make_color(0, 0, 0, 0);
    int32 id = desktop->WindowAt(BPoint(float(x), float(y)));
    BRect frame;
    // Bare screen reads as opaque black, which its alpha of 255 tells apart from the transparent
    // results above.
    if (id == 0 || !desktop->Frame(id, &frame))
        return make_color(0, 0, 0, 255);
    // The first device pixel of that unit's block.
    int32 scale = desktop->GetBackend().Scale();
    // From screen units to the window's device pixels: x 110 over a window whose left is 100, at
    // scale 2, reads column 20.
    return ReadPixel(id, (x - int32(frame.left)) * scale, (y - int32(frame.top)) * scale);
}

std::vector<BRect> OverlayFrames(int32 windowId)
{
    std::vector<BRect> frames;
    Desktop* desktop = Desktop::Current();
    if (desktop == nullptr)
        return frames;
    const float scale = float(desktop->GetBackend().Scale());
    const BPoint leftTop = WindowFrame(windowId).LeftTop();
    // Overlay rectangles are in the window's device pixels with inclusive edges. One is added to
    // reach the outer edge, which is scaled, and one unit is taken off again: left 20 and right 39
    // at scale 2 become 10 and 19, where plain halving would give 19.5. The window's corner then
    // moves the result to the screen.
    for (const render::IntRect& r : desktop->Frames().OverlayRects(windowId)) {
        frames.push_back(BRect(float(r.left) / scale, float(r.top) / scale,
                               float(r.right + 1) / scale - 1, float(r.bottom + 1) / scale - 1)
                             .OffsetByCopy(leftTop.x, leftTop.y));
    }
    return frames;
}

bool HeadlessPresentStats(int32 windowId, int64* presents, int64* pixels)
{
    HeadlessBackend* backend = Headless();
    // False leaves both counts unset; an unknown window still gives true, with zeros.
    if (!backend)
        return false;
    backend->PresentStats(windowId, presents, pixels);
    return true;
}

// Shared by the test's thread and the application's. The mutex guards done; app and watchdog are
// written before the thread starts and just read afterwards, so they need no lock.
struct HeadlessRun::State
{
    std::mutex mutex;
    std::condition_variable condition;
    bool done = false;
    BApplication* app = nullptr;
    bigtime_t watchdog = 0;
};

HeadlessRun::HeadlessRun(BApplication* app, bigtime_t watchdog) : fState(new State)
{
    fState->app = app;
    fState->watchdog = watchdog;
    State* state = fState;
    // The thread works on the State rather than on the HeadlessRun. Run() blocks until the
    // application quits, and done is then set for good.
    fThread = std::thread([state] {
        state->app->Run();
        std::lock_guard<std::mutex> lock(state->mutex);
        state->done = true;
        state->condition.notify_all();
    });
    // Until the loop runs, WaitForIdle would not count the application's queue; tests
    // expect the loop to be going once they hold a HeadlessRun.
    bigtime_t deadline = system_time() + watchdog;
    // An application that starts and quits between two looks is no longer running, so done is
    // tested too; otherwise this would go on until the watchdog aborts.
    while (!app->IsRunning() && !WaitUntilDone(0)) {
        if (system_time() > deadline) {
            std::fprintf(stderr, "HeadlessRun: the application's loop did not start\n");
            std::abort();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
}

bool HeadlessRun::WaitUntilDone(bigtime_t timeout)
{
    std::unique_lock<std::mutex> lock(fState->mutex);
    // A timeout of 0 just reads the flag. Since done is never reset, a wait after the end returns
    // true at once, and the destructor can ask again.
    return fState->condition.wait_for(lock, std::chrono::microseconds(timeout),
                                      [this] { return fState->done; });
}

HeadlessRun::~HeadlessRun()
{
    // An application that has already quit is not sent another request. Otherwise it gets the full
    // watchdog time from here, however long the test ran.
    if (!WaitUntilDone(0)) {
        fState->app->PostMessage(B_QUIT_REQUESTED);
        if (!WaitUntilDone(fState->watchdog)) {
            std::fprintf(stderr, "HeadlessRun: the application did not quit within %lld ms\n",
                         static_cast<long long>(fState->watchdog / 1000));
            // Ends the process because the join below would block for as long as the loop keeps
            // running.
            std::abort();
        }
    }
    // Joined before the delete: the thread may still be releasing the State's mutex when done is
    // first seen as true.
    fThread.join();
    delete fState;
}

} // namespace BPrivate
