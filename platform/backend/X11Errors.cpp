// X11Errors: our X error handler and the windows it knows to be gone.
#include "X11Errors.h"

#include "Backend.h"
#include "X11Window.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <unordered_set>
#include <vector>

namespace BPrivate {

namespace {
// Enough to cover every request that can still be in flight; old ids fall out.
constexpr size_t kRemembered = 4096;

std::mutex sGoneMutex;
std::unordered_set<unsigned long> sGone;
std::deque<unsigned long> sGoneOrder;

// Our windows that are still there, as far as we know.
std::unordered_set<unsigned long> sOurs;
// Our windows that another program destroyed, until we destroy their SDL side too.
std::unordered_set<unsigned long> sDestroyedByOthers;

bool IsGone(unsigned long id)
{
    std::lock_guard<std::mutex> lock(sGoneMutex);
    return sGone.count(id) != 0;
}

struct HeldError
{
    std::string line;
    unsigned long id;
};
// Errors naming one of our windows, until the events read with them have been handled: one
// may tell that another program destroyed that window.
std::vector<HeldError> sHeld;

int OnXError(Display* display, XErrorEvent* error)
{
    const bool aboutAWindow = error->error_code == BadWindow || error->error_code == BadDrawable;
    if (aboutAWindow && IsGone(error->resourceid))
        return 0;
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof(text));
    char line[256];
    std::snprintf(line, sizeof(line), "X error ignored: %s (request %d.%d, resource 0x%lx)\n", text,
                  int(error->request_code), int(error->minor_code), error->resourceid);
    if (aboutAWindow) {
        std::lock_guard<std::mutex> lock(sGoneMutex);
        if (sOurs.count(error->resourceid) != 0) {
            if (sHeld.size() < 64)
                sHeld.push_back({line, error->resourceid});
            return 0;
        }
    }
    std::fputs(line, stderr);
    return 0;
}

// The X Input extension's major opcode, once known; its events are generic events.
int sXInputOpcode = -1;

// Where the server has the X Input extension SDL reads the pointer's motion through it. Each
// such X event makes SDL add its mouse motion to the queue and then the SYSWMEVENT, whose
// data lives only while SDL adds it; so it is read in a watch, as SDL adds it, and kept with
// the number of the mouse event it followed. The backend takes SDL's mouse events from the
// queue in the same order and counts them the same way.
struct XInputPosition
{
    uint64_t mouseEvent;
    int rootX;
    int rootY;
};
uint64_t sMouseEventsAdded = 0;
uint64_t sMouseEventsTaken = 0;
bool sLastAddedIsMotion = false;
std::deque<XInputPosition> sXInputPositions;

bool IsMouseEvent(Uint32 type)
{
    return type == SDL_MOUSEMOTION || type == SDL_MOUSEBUTTONDOWN || type == SDL_MOUSEBUTTONUP;
}

int WatchXInputPointer(void*, SDL_Event* event)
{
    if (IsMouseEvent(event->type)) {
        sMouseEventsAdded++;
        sLastAddedIsMotion = event->type == SDL_MOUSEMOTION;
        return 0;
    }
    if (event->type != SDL_SYSWMEVENT || !event->syswm.msg ||
        event->syswm.msg->subsystem != SDL_SYSWM_X11)
        return 0;
    const XGenericEventCookie& cookie = event->syswm.msg->msg.x11.event.xcookie;
    if (cookie.type != GenericEvent || cookie.extension != sXInputOpcode || !cookie.data ||
        cookie.evtype != XI_Motion || !sLastAddedIsMotion)
        return 0;
    const XIDeviceEvent* device = static_cast<const XIDeviceEvent*>(cookie.data);
    sLastAddedIsMotion = false;
    sXInputPositions.push_back({sMouseEventsAdded, int(device->root_x), int(device->root_y)});
    // Events SDL dropped never come to be taken; their positions must not pile up.
    if (sXInputPositions.size() > 1024)
        sXInputPositions.pop_front();
    return 0;
}

std::function<void()> sDisplayLost;
// The display our handlers listen to, once attached.
Display* sAttached = nullptr;

// Xlib ends the process when this returns; before that the windows get their chance to save.
int OnXConnectionLost(Display*)
{
    std::fprintf(stderr, "the X display has gone\n");
    if (sDisplayLost)
        sDisplayLost();
    std::_Exit(1);
}

} // namespace

int AttachX11(SDL_Window* anyWindow)
{
    Display* display = nullptr;
    unsigned long id = 0;
    if (!X11Window(anyWindow, &display, &id))
        return -1;
    XSetErrorHandler(OnXError);
    XSetIOErrorHandler(OnXConnectionLost);
    sAttached = display;
    int firstEvent = 0;
    int firstError = 0;
    if (XQueryExtension(display, "XInputExtension", &sXInputOpcode, &firstEvent, &firstError))
        SDL_AddEventWatch(WatchXInputPointer, nullptr);
    return ConnectionNumber(display);
}

void SettleX11Errors()
{
    // Every window has gone by now: a display lost meanwhile leaves nothing to save.
    sDisplayLost = nullptr;
    if (sAttached)
        XSync(sAttached, False);
}

void SetDisplayLostHandler(std::function<void()> handler)
{
    sDisplayLost = std::move(handler);
}

namespace {

// Calls note(id) under the lock with the X window of an SDL window, if it has one.
template <typename Note> void NoteWindow(SDL_Window* window, Note note)
{
    const unsigned long id = X11WindowId(window);
    if (id == 0)
        return;
    std::lock_guard<std::mutex> lock(sGoneMutex);
    note(id);
}

} // namespace

void NoteX11WindowGone(SDL_Window* window)
{
    NoteWindow(window, [](unsigned long id) {
        sOurs.erase(id);
        if (!sGone.insert(id).second)
            return;
        sGoneOrder.push_back(id);
        if (sGoneOrder.size() > kRemembered) {
            sGone.erase(sGoneOrder.front());
            sGoneOrder.pop_front();
        }
    });
}

void NoteX11WindowDestroyedByOthers(SDL_Window* window)
{
    NoteX11WindowGone(window);
    NoteWindow(window, [](unsigned long id) { sDestroyedByOthers.insert(id); });
}

void BeforeDestroyingX11Window(SDL_Window* window)
{
    Display* display = nullptr;
    unsigned long id = 0;
    if (!X11Window(window, &display, &id))
        return;
    {
        std::lock_guard<std::mutex> lock(sGoneMutex);
        if (sDestroyedByOthers.erase(id) == 0)
            return;
    }
    // SDL hides a shown window before destroying it and then waits for X to report it
    // unmapped. X never reports that of a window that is gone, and SDL 2.26 judges whether it is
    // mapped from attributes it failed to read (uninitialised: under AddressSanitizer it waited
    // for ever). The notice it waits for goes to the head of the queue; when SDL does not wait,
    // it drops the notice of a window it no longer knows.
    XEvent unmapped{};
    unmapped.xunmap.type = UnmapNotify;
    unmapped.xunmap.display = display;
    unmapped.xunmap.event = id;
    unmapped.xunmap.window = id;
    XPutBackEvent(display, &unmapped);
}

void NoteX11WindowMade(SDL_Window* window)
{
    NoteWindow(window, [](unsigned long id) { sOurs.insert(id); });
}

void ReportHeldX11Errors()
{
    std::vector<HeldError> held;
    {
        std::lock_guard<std::mutex> lock(sGoneMutex);
        held.swap(sHeld);
    }
    for (const HeldError& error : held) {
        if (!IsGone(error.id))
            std::fputs(error.line.c_str(), stderr);
    }
}

bool X11DestroyedWindow(const SDL_Event& event, unsigned long* id)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& xevent = event.syswm.msg->msg.x11.event;
    // Only the window's own notice: a parent hears of its children's end as well.
    if (xevent.type != DestroyNotify || xevent.xdestroywindow.event != xevent.xdestroywindow.window)
        return false;
    *id = xevent.xdestroywindow.window;
    return true;
}

unsigned long X11WindowId(SDL_Window* window)
{
    Display* display = nullptr;
    unsigned long id = 0;
    return X11Window(window, &display, &id) ? id : 0;
}

bool X11WindowKnownGone(unsigned long id)
{
    return IsGone(id);
}

bool X11PointerPosition(const SDL_Event& event, int* rootX, int* rootY)
{
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& xevent = event.syswm.msg->msg.x11.event;
    switch (xevent.type) {
    case ButtonPress:
    case ButtonRelease:
        *rootX = xevent.xbutton.x_root;
        *rootY = xevent.xbutton.y_root;
        return true;
    case MotionNotify:
        *rootX = xevent.xmotion.x_root;
        *rootY = xevent.xmotion.y_root;
        return true;
    case EnterNotify:
    case LeaveNotify:
        *rootX = xevent.xcrossing.x_root;
        *rootY = xevent.xcrossing.y_root;
        return true;
    default:
        return false;
    }
}

bool X11MouseEventPosition(int* rootX, int* rootY)
{
    uint64_t taken = ++sMouseEventsTaken;
    while (!sXInputPositions.empty() && sXInputPositions.front().mouseEvent < taken)
        sXInputPositions.pop_front();
    if (sXInputPositions.empty() || sXInputPositions.front().mouseEvent != taken)
        return false;
    *rootX = sXInputPositions.front().rootX;
    *rootY = sXInputPositions.front().rootY;
    sXInputPositions.pop_front();
    return true;
}

} // namespace BPrivate
