// X11Errors: our X error handler and the windows it knows to be gone.
#include "X11Errors.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/XInput2.h>

#include <cstdio>
#include <deque>
#include <mutex>
#include <unordered_set>

namespace BPrivate {

namespace {
// Enough to cover every request that can still be in flight; old ids fall out.
constexpr size_t kRemembered = 4096;

std::mutex sGoneMutex;
std::unordered_set<unsigned long> sGone;
std::deque<unsigned long> sGoneOrder;

bool IsGone(unsigned long id)
{
    std::lock_guard<std::mutex> lock(sGoneMutex);
    return sGone.count(id) != 0;
}

int OnXError(Display* display, XErrorEvent* error)
{
    if ((error->error_code == BadWindow || error->error_code == BadDrawable) &&
        IsGone(error->resourceid))
        return 0;
    char text[160] = "";
    XGetErrorText(display, error->error_code, text, sizeof(text));
    std::fprintf(stderr, "X error ignored: %s (request %d.%d, resource 0x%lx)\n", text,
                 int(error->request_code), int(error->minor_code), error->resourceid);
    return 0;
}

// The X Input extension's major opcode, once known; its events are generic events.
int sXInputOpcode = -1;

// Where the server has the X Input extension, SDL reads the pointer's motion through it, and
// those events carry their data only while SDL hands them out: a SYSWMEVENT taken from the
// queue later holds the bare cookie. So the event is rewritten here, as SDL adds it, into the
// core motion event it stands for, with the pointer's screen position; read in queue order
// like the others, it then keeps its place between the presses and releases.
int RewriteXInputPointer(void*, SDL_Event* event)
{
    if (event->type != SDL_SYSWMEVENT || !event->syswm.msg ||
        event->syswm.msg->subsystem != SDL_SYSWM_X11)
        return 0;
    XEvent& xevent = event->syswm.msg->msg.x11.event;
    const XGenericEventCookie& cookie = xevent.xcookie;
    if (xevent.type != GenericEvent || cookie.extension != sXInputOpcode || !cookie.data)
        return 0;
    if (cookie.evtype != XI_Motion && cookie.evtype != XI_ButtonPress &&
        cookie.evtype != XI_ButtonRelease)
        return 0;
    const XIDeviceEvent* device = static_cast<const XIDeviceEvent*>(cookie.data);
    XMotionEvent motion{};
    motion.type = MotionNotify;
    motion.display = device->display;
    motion.window = device->event;
    motion.root = device->root;
    motion.x_root = int(device->root_x);
    motion.y_root = int(device->root_y);
    xevent.xmotion = motion;
    return 0;
}

bool X11Window(SDL_Window* window, Display** display, unsigned long* id)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11)
        return false;
    *display = info.info.x11.display;
    *id = info.info.x11.window;
    return true;
}
} // namespace

int AttachX11(SDL_Window* anyWindow)
{
    Display* display = nullptr;
    unsigned long id = 0;
    if (!X11Window(anyWindow, &display, &id) || !display)
        return -1;
    XSetErrorHandler(OnXError);
    int firstEvent = 0;
    int firstError = 0;
    if (XQueryExtension(display, "XInputExtension", &sXInputOpcode, &firstEvent, &firstError))
        SDL_AddEventWatch(RewriteXInputPointer, nullptr);
    return ConnectionNumber(display);
}

void NoteX11WindowGone(SDL_Window* window)
{
    Display* display = nullptr;
    unsigned long id = 0;
    if (!X11Window(window, &display, &id))
        return;
    std::lock_guard<std::mutex> lock(sGoneMutex);
    if (!sGone.insert(id).second)
        return;
    sGoneOrder.push_back(id);
    if (sGoneOrder.size() > kRemembered) {
        sGone.erase(sGoneOrder.front());
        sGoneOrder.pop_front();
    }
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

} // namespace BPrivate
