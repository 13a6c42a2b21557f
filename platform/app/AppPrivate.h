// What the interface kit asks of the application: window registration, presenting, input grab.
#pragma once

#include <Painter.h>
#include <Point.h>
#include <Rect.h>
#include <Surface.h>
#include <SupportDefs.h>

#include <memory>
#include <string>
#include <vector>

class BLooper;
class BWindow;

// Every call here is safe from any thread and returns without waiting for the display: the
// request is queued for the main thread, which carries it out in order. Window ids are > 0
// and never reused; a call with an id that is gone does nothing.
namespace BPrivate {

// How the OS window should look (the backend's WindowTraits.h).
struct WindowTraits;
// A window's pixels as the display and the window share them (the backend's FrameStore.h).
struct SharedFrame;

// BWindow's constructor registers itself (window and looper are the same object, passed
// twice so that this header needs no BWindow definition); its destructor unregisters, which
// destroys the OS window. A window without a thread of its own (a menu popup) registers with
// a null window and the looper whose thread draws it; it hears nothing, and its input goes
// to the window that holds the grab. Input for the window arrives as messages posted to it:
//   B_MOUSE_DOWN, B_MOUSE_MOVED, B_MOUSE_UP: "where" (BPoint, content coordinates),
//     "screen_where" (BPoint), "buttons" (int32: 1 primary, 2 secondary, 4 tertiary; on
//     B_MOUSE_UP the buttons still held), "modifiers" (int32), "clicks" (int32, down only),
//     "when" (int64, microseconds)
//   B_MOUSE_WHEEL_CHANGED: "where", "screen_where", "buttons", "modifiers", "when" as above,
//     and "be:wheel_delta_y" (float, notches, down positive)
//   B_KEY_DOWN, B_KEY_UP: "bytes" (string), "key" (int32), "modifiers" (int32), "when"
//   B_QUIT_REQUESTED: the close button
//   B_WINDOW_MOVED: "where" (BPoint, the content's new left-top) and "frame" (BRect, the
//     new content frame) when the user moved it
//   B_WINDOW_RESIZED: "width", "height" (float, BRect convention) and "frame"
//     when the user resized it
//   B_WINDOW_ACTIVATED: "active" (bool); true also when the last modal window above it has
//     gone, and never while one is shown above it
int32 RegisterWindow(BWindow* window, BLooper* looper, const WindowTraits& traits);
void UnregisterWindow(int32 id);

void ShowWindow(int32 id);
void HideWindow(int32 id);
// The content's left-top, in screen coordinates.
void MoveWindow(int32 id, BPoint leftTop);
// BRect convention: the content becomes width + 1 by height + 1 pixels; the left-top stays.
void ResizeWindow(int32 id, float width, float height);
void SetWindowTitle(int32 id, const char* title);
// Brings the window to the front and gives it the keyboard.
void ActivateWindow(int32 id);
// The frame as the platform last knew it (requests already made count).
BRect WindowFrame(int32 id);
bool IsWindowShown(int32 id);

// Copies the dirty part of frame into the display's own copy of the window at once, so the
// caller may go on drawing into frame; the main thread then presents only that rectangle.
// frame is the whole content area (its size follows ResizeWindow).
void PresentFrame(int32 id, const render::Surface& frame, render::IntRect dirty);
// A picture composited above the window's pixels when they are presented, never into them:
// the drag picture, menus open inside the window. The image is copied; (x, y) is its left-top
// in the content's device pixels. Moving it presents only the union of the old and the new
// rectangle. Each layer holds one picture; higher layers are composed above lower ones.
void SetOverlay(int32 id, int32 layer, const render::Surface* image, int x, int y,
                render::Mode mode);
void MoveOverlay(int32 id, int32 layer, int x, int y);
void ClearOverlay(int32 id, int32 layer);
// The drag picture's layer, above every other.
constexpr int32 kDragOverlayLayer = INT32_MAX;

// Whether the display puts windows where they are asked to go (false on Wayland, where the
// compositor places them); true while no application has opened a display.
bool CanPlaceWindows();

// While a grab is set, every mouse and key event of any of the application's windows goes to
// the target instead, with "where" in the target's content coordinates. Menus use it while
// tracking. Unregistering the target clears the grab.
void SetInputGrab(BWindow* target);
void ClearInputGrab();
BWindow* InputGrab();
// A drag holds the grab of its source window. When another window takes the grab (a menu
// opens) or a modal window is shown, the drag is over: the source window is posted
// kEndDragMessage with "drag" (int32) = dragId, and must end that drag without a drop. The
// drag giving the grab up itself (ClearInputGrab) posts nothing.
void SetDragGrab(BWindow* source, int32 dragId);
constexpr uint32 kEndDragMessage = FourCC("_EDG");

// The frame of the display's main screen; 0, 0, 1023, 767 while no application has opened one.
BRect ScreenFrame();
// The part of it left to windows (without the desktop's panels), the same while none is open.
BRect WorkArea();
// Device pixels per unit of the display (1 to 4); 1 while no application has opened one.
int DisplayScale();
// The topmost shown window whose frame holds the point; 0 when none.
int32 WindowAt(BPoint screenPoint);
// The looper that gets the window's messages; 0 when the window is gone.
int32 WindowLooper(int32 id);

// The display of the living application (only compared, never used), or null: a window's
// pixels are shared anew with each display.
const void* CurrentDisplay();
// Whether the display lends windows its own pixels to draw into (see FrameStore.h).
bool DisplayLendsPixels();
// The window draws into frame, which the display composes from.
void ShareWindowFrame(int32 id, std::shared_ptr<SharedFrame> frame);
// The window waits for the display to lend it pixels of that size.
void RequestWindowPixels(int32 id, int width, int height);

// The icon of every window of the application in each of its sizes, B,G,R,A pixels (copied).
void SetApplicationIcon(const std::vector<render::Surface>& sizes);

// Before the application object is made, with no other thread running: the id of the
// program's desktop file (without ".desktop"). The windows carry it as their class, so
// that docks and compositors tie them to the menu entry and its icon.
void SetDesktopId(const char* id);

// Shows text in an error box when a display is open, and returns once it is dismissed.
// False (and nothing shown) without a display or on the headless backend.
bool ShowErrorBox(const char* title, const char* text);

// The system clipboard's text; with no display, a copy kept in the process. Reading waits
// for the main thread (which must not be the one waiting on the caller); from the main
// thread itself it asks the display at once.
std::string ClipboardText();
void SetClipboardText(const std::string& text);

} // namespace BPrivate
