// Backend: the display layer under the application: OS windows, events, presenting, the screen.
#pragma once

#include <Point.h>
#include <Rect.h>
#include <Surface.h>
#include <SupportDefs.h>
#include <WindowTraits.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace BPrivate {

class FrameStore;

// One input or window event as the backend saw it, before it is routed to a window.
struct InputEvent
{
    enum class Type
    {
        MouseDown,
        MouseMoved,
        MouseUp,
        // The wheel turned by wheelDelta notches, down positive; screenWhere is the pointer.
        MouseWheel,
        KeyDown,
        KeyUp,
        Close,
        Moved,
        Resized,
        Activated,
        // Minimised or hidden by the desktop (minimized true), or back in sight.
        Minimized
    };
    Type type = Type::MouseMoved;
    // The window it arrived at; 0 lets the desktop decide: a release or a move goes to the
    // window that took the press, anything else to the topmost shown window under
    // screenWhere (the headless backend has no OS to ask; SDL names no window for some
    // releases).
    int32 window = 0;
    BPoint screenWhere;
    int32 buttons = 0;
    int32 modifiers = 0;
    int32 clicks = 0;
    float wheelDelta = 0;
    std::string bytes;
    int32 key = 0;
    bigtime_t when = 0;
    // Moved: the new left-top; Resized: the new content size in units; Activated: active.
    BPoint leftTop;
    int32 width = 0;
    int32 height = 0;
    bool active = false;
    bool minimized = false;
};

class EventSink
{
public:
    virtual ~EventSink() = default;
    virtual void HandleEvent(const InputEvent& event) = 0;
};

// Everything except ScreenFrame and Wake runs on the main thread only (SDL wants its video
// calls there). The desktop keeps the window list and decides stacking and focus; the backend
// only carries its orders out on the OS windows and reports what the OS saw. A backend is made
// with the desktop's FrameStore, which it reads whenever it puts a window on screen.
class Backend
{
public:
    virtual ~Backend() = default;

    // Opens the display. False, with the reason in error, when there is none.
    virtual bool Open(std::string* error) = 0;

    // Any thread.
    virtual BRect ScreenFrame() const = 0;
    // Any thread: the part of the screen the desktop leaves to windows, without its panels and
    // docks, where it publishes one (_NET_WORKAREA on X); else the whole screen.
    virtual BRect WorkArea() const { return ScreenFrame(); }
    // Any thread, fixed once open: device pixels per unit (1 to 4). Everything this interface
    // speaks is in units (the screen, window places and sizes, input), except the frames,
    // which are device pixels: scale times the window's size in units.
    virtual int Scale() const = 0;
    // Any thread: makes a WaitForEvents that is blocked, or the next one, return at once.
    virtual void Wake() = 0;

    // Returns when an event or a Wake arrives, or after timeoutMs.
    virtual void WaitForEvents(int timeoutMs) = 0;
    // Hands every pending OS event to sink.
    virtual void PollEvents(EventSink& sink) = 0;

    virtual void CreateWindow(int32 id, const WindowTraits& traits) = 0;
    virtual void DestroyWindow(int32 id) = 0;
    virtual void ShowWindow(int32 id, bool shown) = 0;
    virtual void MoveWindow(int32 id, BPoint leftTop) = 0;
    // Content size in units.
    virtual void ResizeWindow(int32 id, int32 width, int32 height) = 0;
    virtual void SetTitle(int32 id, const char* title) = 0;
    // Puts the window above the others; the keyboard stays where it is.
    virtual void RaiseWindow(int32 id) = 0;
    // Gives the window the keyboard (on X nobody else does without a window manager).
    virtual void FocusWindow(int32 id) = 0;
    // Asks the window manager to keep the modal window id above parent (0: no parent).
    virtual void SetModalFor(int32 id, int32 parent) = 0;
    // Every size of the application icon, for every window; the pixels are copied.
    virtual void SetIcon(const std::vector<render::Surface>& sizes) = 0;
    // Any thread: whether windows may draw straight into the display's pixels for them
    // (FrameStore::ComposeLent); otherwise each window has a buffer of its own.
    virtual bool LendsPixels() const = 0;
    // Puts area of the window's composed frame (front copy and overlay) on screen.
    virtual void Present(int32 id, const render::IntRect& area) = 0;

    virtual bool ShowErrorBox(const char* title, const char* text) = 0;

    // The system clipboard's text (UTF-8); empty when it holds none or no text.
    virtual std::string ClipboardText() = 0;
    virtual void SetClipboardText(const std::string& text) = 0;

    // Any thread, fixed once open: whether windows go where they are put and may open at a
    // place on the screen (menus). False where the compositor places every window itself
    // (Wayland): MoveWindow is then only remembered, and menus open inside their window.
    virtual bool CanPlaceWindows() const = 0;
};

// Called on the main thread when the display's connection is lost for good (the X server went
// away). Nothing can be shown or pumped any more; the handler may let the windows save what
// they hold. The process ends (status 1) when it returns.
void SetDisplayLostHandler(std::function<void()> handler);

struct SdlBackendOptions
{
    // False makes the backend behave as where the compositor places windows (menus inside
    // their window) on any display; only tests set it, to run that path under X.
    bool placeWindows = true;
};

// The real display: SDL on the desktop's display server, presenting from frames.
std::unique_ptr<Backend> CreateSdlBackend(FrameStore& frames,
                                          const SdlBackendOptions& options = {});
// Before the SDL backend opens, with no other thread running (it sets the environment SDL
// reads): the desktop file's id, which becomes the X11 class and the Wayland app id of every
// window, so docks and compositors tie the windows to the menu entry and its icon.
void UseDesktopId(const char* id);

} // namespace BPrivate
