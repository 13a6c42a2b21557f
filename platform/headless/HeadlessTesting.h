// The headless backend's test API: inject input, wait until idle, read what is on screen.
//
// A test picks the headless backend before it makes its application, runs the application's
// loop on a thread of its own (HeadlessRun), drives the program with injected events and
// checks the result after WaitForIdle:
//
//     BPrivate::UseHeadlessBackend();
//     BApplication app("application/x-vnd.test");
//     MyWindow* window = new MyWindow();          // registers with the application
//     window->Show();
//     BPrivate::HeadlessRun run(&app);            // app.Run() on another thread
//     ASSERT_TRUE(BPrivate::WaitForIdle());
//     BPrivate::HeadlessWindow info;
//     ASSERT_TRUE(BPrivate::FindHeadlessWindow("Quadrel", &info));
//     BPrivate::InjectMouseDown(info.frame.LeftTop() + BPoint(10, 10));
//     BPrivate::InjectMouseUp(info.frame.LeftTop() + BPoint(10, 10));
//     ASSERT_TRUE(BPrivate::WaitForIdle());
//     EXPECT_EQ(BPrivate::ReadPixel(info.id, 10, 10), make_color(255, 0, 0));
//     // ~HeadlessRun posts B_QUIT_REQUESTED and waits (with a watchdog) for Run to end.
//
// The screen is 1024 by 768. Windows stack in the order they were shown or activated, modal
// windows above normal ones and popups above all. Injected events are routed exactly like real
// ones: mouse events to the topmost shown window under the point (or the input grab), key
// events to the active window (the one last shown, activated or clicked). The thread that
// calls Run is the "main thread" of the application for as long as Run lasts.
#pragma once

#include <GraphicsDefs.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <string>
#include <thread>
#include <vector>

class BApplication;
class BLooper;
class BWindow;

namespace BPrivate {

// Call before constructing the BApplication; the choice lasts for the whole process, the
// scale (device pixels per unit, 1 to 4) until the next call. Pixel reads are device pixels.
// placeWindows false makes the display one that cannot place windows (as on Wayland): menus
// then open inside their window. screen and workArea (in units) are the display's screen and
// the part of it its desktop leaves to windows.
void UseHeadlessBackend(int scale = 1, bool placeWindows = true,
                        BRect screen = BRect(0, 0, 1023, 767),
                        BRect workArea = BRect(0, 0, 1023, 767));
// For a test build of a program on a real display, before its BApplication is made: the SDL
// backend, acting as if windows could not be placed, so that menus open inside their window
// under X as they do on Wayland.
void UseSdlBackendWithoutPlacing();

struct HeadlessWindow
{
    int32 id = 0;
    BWindow* window = nullptr;
    BLooper* looper = nullptr;
    std::string title;
    BRect frame; // content area, screen coordinates
    bool shown = false;
    bool modal = false;
    bool popup = false;
};

// Bottom to top of the stacking order; hidden windows first.
std::vector<HeadlessWindow> HeadlessWindows();
// The first window with that title; false when there is none.
bool FindHeadlessWindow(const char* title, HeadlessWindow* out);
// The topmost shown modal window; false when none is shown.
bool FindShownModalWindow(HeadlessWindow* out);

// Points are in screen coordinates. buttons: 1 primary, 2 secondary, 4 tertiary; for
// InjectMouseUp the button released (the message carries the buttons still held).
void InjectMouseDown(BPoint screenPoint, int32 buttons = 1, int32 modifiers = 0);
void InjectMouseMove(BPoint screenPoint, int32 buttons = 0, int32 modifiers = 0);
void InjectMouseUp(BPoint screenPoint, int32 buttons = 1, int32 modifiers = 0);
// The wheel turned by notches (down positive) with the pointer at screenPoint.
void InjectMouseWheel(BPoint screenPoint, float notches);
// bytes: the UTF-8 character, or a one-byte key code such as B_ENTER or B_FUNCTION_KEY.
void InjectKeyDown(const char* bytes, int32 key = 0, int32 modifiers = 0);
void InjectKeyUp(const char* bytes, int32 key = 0, int32 modifiers = 0);
// The window's close button.
void InjectCloseRequest(int32 windowId);
// The desktop minimising the window (true) or bringing it back (false).
void InjectMinimize(int32 windowId, bool minimized);
// A window manager raising the window and giving it the keyboard, as after a click on its
// title bar.
void InjectActivation(int32 windowId);
// The window the application last gave the keyboard to, and the one it last raised; 0 when
// none yet.
int32 HeadlessFocusedWindow();
int32 HeadlessRaisedWindow();

// Returns true once every running looper's queue is empty with no dispatch running (threads
// waiting for a reply count as idle), the main thread has nothing left to do and no frame is
// waiting to be presented. After timeout it returns false and prints what was still busy, so
// a broken loop fails the test instead of hanging it. why, when given, receives that text.
bool WaitForIdle(bigtime_t timeout = 5000000, std::string* why = nullptr);
// One look of WaitForIdle's, without waiting: for a benchmark that must see the end of a
// short step at once. why, when given, receives what was busy.
bool IsIdleNow(std::string* why = nullptr);

// What is on screen: the window's presented pixels with the overlay composited, in content
// coordinates of device pixels (scale times units); or the screen at a point in units (the
// first device pixel of its block in the topmost shown window there, else black).
// Outside the window or the screen: (0, 0, 0, 0).
rgb_color ReadPixel(int32 windowId, int32 x, int32 y);
rgb_color ReadScreenPixel(int32 x, int32 y);
// The frames of the window's overlays in screen coordinates (units), lowest first: the menus
// open inside the window where windows cannot be placed, and the drag picture while it is
// over the window.
std::vector<BRect> OverlayFrames(int32 windowId);
// How many rectangles have been presented for the window and how many pixels they held.
bool HeadlessPresentStats(int32 windowId, int64* presents, int64* pixels);

// A screen of the test's own: BScreen::Frame returns what provider gives, whatever display is
// open; null gives the display's frame back.
void SetScreenFrameProvider(BRect (*provider)());

// Runs app->Run() on a thread of its own; the loop is running when the constructor returns.
// The destructor, if Run is still going, posts
// B_QUIT_REQUESTED and waits; if Run does not end within the watchdog time the process
// aborts with a message rather than hang.
class HeadlessRun
{
public:
    explicit HeadlessRun(BApplication* app, bigtime_t watchdog = 10000000);
    ~HeadlessRun();
    HeadlessRun(const HeadlessRun&) = delete;
    HeadlessRun& operator=(const HeadlessRun&) = delete;

    // True once Run has returned; waits at most timeout.
    bool WaitUntilDone(bigtime_t timeout);

private:
    struct State;
    State* fState;
    std::thread fThread;
};

} // namespace BPrivate
