// Headless input: injected events reach the right window as messages with the right fields,
// through stacking, pointer capture, the input grab and modal windows.
#include "../../common/HeadlessAppTest.h"
#include "RecordingWindow.h"
#include "Watchdog.h"

#include <AppDefs.h>
#include <Application.h>
#include <HeadlessTesting.h>
#include <InterfaceDefs.h>
#include <OS.h>

#include <gtest/gtest.h>

namespace {

// Drives two overlapping recording windows on a headless screen and checks where injected events
// end up. A test injects events at screen positions, waits until the program is idle, and only
// then reads the logs the windows share with it, since an earlier look could miss messages still
// on their way. Which window is on top, and which one has gone, is read from screen pixels, as
// each window is filled with its own colour. Logs keep growing during a test, so later counts
// include what came before. The last test stands apart and checks the wait itself.
class HeadlessInputTest : public HeadlessAppTest
{
protected:
    HeadlessInputTest() : HeadlessAppTest("application/x-vnd.test-input") {}
    void SetUp() override
    {
        HeadlessAppTest::SetUp();
        // lower: 50,50 to 249,249; upper, shown later so on top: 150,150 to 349,349.
        fLower = Open("lower", BRect(50, 50, 249, 249), fLowerLog);
        // The frames share 150,150 to 249,249, so a point such as 200,200 lies in both and shows
        // which window is on top, while 60,60 and 100,90 lie only in the lower one and 300,300
        // only in the upper one.
        fUpper = Open("upper", BRect(150, 150, 349, 349), fUpperLog);
        RunApp();
    }

    // Replaces the caller's log with a new one that the window shares, so the log can still be
    // read after the window has been deleted. The returned pointer is good only until the window
    // quits.
    RecordingWindow* Open(const char* title, BRect frame, std::shared_ptr<WindowLog>& log,
                          bool modal = false)
    {
        log = std::make_shared<WindowLog>();
        auto* window = new RecordingWindow(frame, title, log, modal);
        // The left edge becomes the red value, so the lower window is (50, 0, 0) and the upper one
        // (150, 0, 0); a left edge must fit in 0 to 255 to keep the colours apart. A modal window
        // is green whatever its frame.
        window->Fill(window->Frame().Bounds(), modal
                                                   ? render::Color{0, 200, 0, 255}
                                                   : render::Color{uint8_t(frame.left), 0, 0, 255});
        window->Present(window->Frame().Bounds());
        window->Show();
        return window;
    }

    // Checks the position twice: "where" counts from the window's left top corner and
    // "screen_where" from the screen's. For the upper window at 150,150 a press at 200,200 gives
    // 50,50.
    static void ExpectMouse(const BMessage& message, uint32 what, BPoint where, BPoint screen,
                            int32 buttons)
    {
        EXPECT_EQ(message.what, what);
        BPoint point;
        EXPECT_EQ(message.FindPoint("where", &point), B_OK);
        EXPECT_EQ(point, where);
        EXPECT_EQ(message.FindPoint("screen_where", &point), B_OK);
        EXPECT_EQ(point, screen);
        int32 value = -1;
        EXPECT_EQ(message.FindInt32("buttons", &value), B_OK);
        EXPECT_EQ(value, buttons);
    }

    // Returns -1 after recording a failure when the field is missing. It uses EXPECT because
    // gtest's ASSERT macros need a function returning void.
    static int32 Int(const BMessage& message, const char* name)
    {
        int32 value = -1;
        EXPECT_EQ(message.FindInt32(name, &value), B_OK) << name;
        return value;
    }

    std::shared_ptr<WindowLog> fLowerLog;
    std::shared_ptr<WindowLog> fUpperLog;
    RecordingWindow* fLower = nullptr;
    RecordingWindow* fUpper = nullptr;
};

TEST_F(HeadlessInputTest, MouseGoesToTheTopmostWindowInContentCoordinates)
{
    // Taken ahead of the first event, this is the lower bound for every "when" checked below.
    const bigtime_t before = system_time();
    BPrivate::InjectMouseDown(BPoint(200, 200), 1, B_SHIFT_KEY);
    // While the button is held the window that took the press keeps the pointer, even
    // outside its frame and over another window.
    BPrivate::InjectMouseMove(BPoint(100, 90), 1);
    BPrivate::InjectMouseUp(BPoint(100, 90), 1);
    // The same point with no button held: the capture is over, so this move goes to the lower
    // window, at 100 - 50 = 50 and 90 - 50 = 40.
    BPrivate::InjectMouseMove(BPoint(100, 90), 0);
    ASSERT_TRUE(BPrivate::WaitForIdle());

    std::vector<BMessage> upper = fUpperLog->Messages();
    ASSERT_EQ(upper.size(), 3u);
    ExpectMouse(upper[0], B_MOUSE_DOWN, BPoint(50, 50), BPoint(200, 200), 1);
    EXPECT_EQ(Int(upper[0], "modifiers"), B_SHIFT_KEY);
    EXPECT_EQ(Int(upper[0], "clicks"), 1);
    // Captured positions may be negative: 100 - 150 = -50 and 90 - 150 = -60.
    ExpectMouse(upper[1], B_MOUSE_MOVED, BPoint(-50, -60), BPoint(100, 90), 1);
    // A release reports the buttons still held.
    ExpectMouse(upper[2], B_MOUSE_UP, BPoint(-50, -60), BPoint(100, 90), 0);
    // "when" is the event's time in microseconds, in the order the events happened.
    bigtime_t previous = before;
    for (const BMessage& message : upper) {
        int64 when = 0;
        ASSERT_EQ(message.FindInt64("when", &when), B_OK);
        // Equal times are accepted, as two events can fall within the same microsecond.
        EXPECT_GE(when, previous);
        EXPECT_LE(when, system_time());
        previous = when;
    }

    std::vector<BMessage> lower = fLowerLog->Messages();
    ASSERT_EQ(lower.size(), 1u);
    ExpectMouse(lower[0], B_MOUSE_MOVED, BPoint(50, 40), BPoint(100, 90), 0);
}

TEST_F(HeadlessInputTest, TheRestOfAClickOnAWindowThatWentGoesNowhere)
{
    // As X does: the release belongs to the window that took the press, even when it is gone
    // meanwhile (a picture window that closes on the press); the window below gets none of it.
    BPrivate::InjectMouseDown(BPoint(200, 200), 1);
    // The press has to be delivered before the window is asked to quit, or there would be no
    // capture left behind to test.
    ASSERT_TRUE(BPrivate::WaitForIdle());
    fUpper->PostMessage(B_QUIT_REQUESTED);
    // Waits on the log's flag and not on the window, because fUpper dangles once the window is
    // deleted.
    ASSERT_TRUE(WaitFor([&] { return fUpperLog->deleted.load(); }));
    // This point lies inside the lower window, which would get both events if the capture ended
    // with the window that held it.
    BPrivate::InjectMouseMove(BPoint(100, 90), 1);
    BPrivate::InjectMouseUp(BPoint(100, 90), 1);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_TRUE(fLowerLog->Messages().empty());

    // Once the button is up the pointer is everybody's again.
    BPrivate::InjectMouseMove(BPoint(100, 90), 0);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    std::vector<BMessage> lower = fLowerLog->Messages();
    ASSERT_EQ(lower.size(), 1u);
    ExpectMouse(lower[0], B_MOUSE_MOVED, BPoint(50, 40), BPoint(100, 90), 0);
}

TEST_F(HeadlessInputTest, PressesCloseTogetherCountAsMultipleClicks)
{
    // No wait between the presses, since the count depends on their being close in time as well as
    // in place.
    for (int i = 0; i < 3; i++) {
        BPrivate::InjectMouseDown(BPoint(300, 300));
        BPrivate::InjectMouseUp(BPoint(300, 300));
    }
    // Elsewhere: a fresh count.
    BPrivate::InjectMouseDown(BPoint(330, 330));
    ASSERT_TRUE(BPrivate::WaitForIdle());
    std::vector<BMessage> downs = fUpperLog->Messages(B_MOUSE_DOWN);
    ASSERT_EQ(downs.size(), 4u);
    EXPECT_EQ(Int(downs[0], "clicks"), 1);
    EXPECT_EQ(Int(downs[1], "clicks"), 2);
    EXPECT_EQ(Int(downs[2], "clicks"), 3);
    EXPECT_EQ(Int(downs[3], "clicks"), 1);
}

TEST_F(HeadlessInputTest, AClickRaisesItsWindowAndGivesItTheKeyboard)
{
    // Nothing has been clicked yet: the window shown last has the keyboard.
    BPrivate::InjectKeyDown("a", 12, 0);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    ASSERT_EQ(fUpperLog->Messages(B_KEY_DOWN).size(), 1u);
    // The overlap shows the upper window until the lower one is clicked.
    EXPECT_EQ(BPrivate::ReadScreenPixel(200, 200), make_color(150, 0, 0));

    BPrivate::InjectMouseDown(BPoint(60, 60));
    BPrivate::InjectMouseUp(BPoint(60, 60));
    // The bytes of a function key are this one character; the key code tells which function key it
    // was.
    std::string function(1, B_FUNCTION_KEY);
    BPrivate::InjectKeyDown(function.c_str(), B_F10_KEY, B_COMMAND_KEY);
    BPrivate::InjectKeyUp(function.c_str(), B_F10_KEY, B_COMMAND_KEY);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_EQ(BPrivate::ReadScreenPixel(200, 200), make_color(50, 0, 0));

    std::vector<BMessage> keys = fLowerLog->Messages();
    // The press and release of the click come first, so the key messages are at 2 and 3.
    ASSERT_EQ(keys.size(), 4u);
    EXPECT_EQ(keys[2].what, B_KEY_DOWN);
    EXPECT_EQ(keys[3].what, B_KEY_UP);
    const char* bytes = nullptr;
    ASSERT_EQ(keys[2].FindString("bytes", &bytes), B_OK);
    EXPECT_EQ(std::string(bytes), function);
    EXPECT_EQ(Int(keys[2], "key"), B_F10_KEY);
    EXPECT_EQ(Int(keys[2], "modifiers"), B_COMMAND_KEY);
    // Still only the "a" from the start: the function key did not reach this window as well.
    EXPECT_EQ(fUpperLog->Messages(B_KEY_DOWN).size(), 1u);
}

TEST_F(HeadlessInputTest, TheCloseButtonAsksOnlyThatWindow)
{
    // The window is asked and refuses, so it must count the question and yet stay open.
    fUpperLog->agreeToQuit.store(false);
    BPrivate::InjectCloseRequest(fUpper->Id());
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_EQ(fUpperLog->asked.load(), 1);
    EXPECT_FALSE(fUpperLog->deleted.load());
    EXPECT_EQ(fLowerLog->asked.load(), 0);

    BPrivate::InjectCloseRequest(fLower->Id());
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_TRUE(fLowerLog->deleted.load());
    EXPECT_EQ(fApp->CountWindows(), 1);
    // Its pixels left the screen with it.
    EXPECT_EQ(BPrivate::ReadScreenPixel(60, 60), make_color(0, 0, 0));
    // Lets the window go when it is next asked, so the refusal does not outlast the test.
    fUpperLog->agreeToQuit.store(true);
}

TEST_F(HeadlessInputTest, AGrabTakesEveryEventInTheTargetsCoordinates)
{
    BPrivate::SetInputGrab(fUpper->AsWindow());
    EXPECT_EQ(BPrivate::InputGrab(), fUpper->AsWindow());
    BPrivate::InjectMouseDown(BPoint(60, 60));
    BPrivate::InjectMouseUp(BPoint(60, 60));
    BPrivate::InjectMouseMove(BPoint(900, 700)); // over no window at all
    ASSERT_TRUE(BPrivate::WaitForIdle());
    std::vector<BMessage> upper = fUpperLog->Messages();
    ASSERT_EQ(upper.size(), 3u);
    // The point is in the lower window's frame, yet is given from the upper one's corner: 60 - 150
    // = -90.
    ExpectMouse(upper[0], B_MOUSE_DOWN, BPoint(-90, -90), BPoint(60, 60), 1);
    ExpectMouse(upper[2], B_MOUSE_MOVED, BPoint(750, 550), BPoint(900, 700), 0);
    EXPECT_TRUE(fLowerLog->Messages().empty());
    // Under a grab a press raises nothing.
    EXPECT_EQ(BPrivate::ReadScreenPixel(200, 200), make_color(150, 0, 0));

    BPrivate::ClearInputGrab();
    BPrivate::InjectMouseDown(BPoint(60, 60));
    ASSERT_TRUE(BPrivate::WaitForIdle());
    // One press, not two: the one made under the grab is not handed on when the grab ends.
    EXPECT_EQ(fLowerLog->Messages(B_MOUSE_DOWN).size(), 1u);
}

TEST_F(HeadlessInputTest, AModalWindowBlocksTheOthersAndStaysAbove)
{
    std::shared_ptr<WindowLog> modalLog;
    // This frame overlaps both others; 160,160 lies in all three windows, so its colour shows
    // which is on top.
    RecordingWindow* modal = Open("modal", BRect(100, 100, 199, 199), modalLog, true);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    BPrivate::HeadlessWindow found;
    ASSERT_TRUE(BPrivate::FindShownModalWindow(&found));
    EXPECT_EQ(found.id, modal->Id());
    EXPECT_EQ(found.title, "modal");
    EXPECT_EQ(found.frame, BRect(100, 100, 199, 199));

    // Clicks, keys and the close button of the other windows are dropped; the modal one
    // gets the keyboard and stays on top even when the others are clicked.
    BPrivate::InjectMouseDown(BPoint(60, 60));
    BPrivate::InjectMouseUp(BPoint(60, 60));
    BPrivate::InjectCloseRequest(fLower->Id());
    BPrivate::InjectKeyDown("x");
    BPrivate::InjectMouseDown(BPoint(120, 120));
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_TRUE(fLowerLog->Messages().empty());
    EXPECT_TRUE(fUpperLog->Messages().empty());
    EXPECT_EQ(fLowerLog->asked.load(), 0);
    EXPECT_EQ(modalLog->Messages(B_KEY_DOWN).size(), 1u);
    EXPECT_EQ(modalLog->Messages(B_MOUSE_DOWN).size(), 1u);
    EXPECT_EQ(BPrivate::ReadScreenPixel(160, 160), make_color(0, 200, 0));

    // Hiding is enough to end the blocking; the window need not be closed.
    BPrivate::HideWindow(modal->Id());
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_FALSE(BPrivate::FindShownModalWindow(&found));
    BPrivate::InjectMouseDown(BPoint(60, 60));
    ASSERT_TRUE(BPrivate::WaitForIdle());
    // Exactly one: the press dropped earlier was not kept for later delivery.
    EXPECT_EQ(fLowerLog->Messages(B_MOUSE_DOWN).size(), 1u);
}

TEST_F(HeadlessInputTest, WindowsAreListedWithTitlesFramesAndShownState)
{
    auto log = std::make_shared<WindowLog>();
    auto* hidden = new RecordingWindow(BRect(0, 0, 9, 9), "Quadrel", log);
    // Moving keeps the size: 10 by 10 pixels, from 500,400 to 509,409.
    BPrivate::MoveWindow(hidden->Id(), BPoint(500, 400));
    std::vector<BPrivate::HeadlessWindow> windows = BPrivate::HeadlessWindows();
    ASSERT_EQ(windows.size(), 3u);
    EXPECT_EQ(windows[0].title, "Quadrel"); // hidden ones first
    EXPECT_FALSE(windows[0].shown);
    EXPECT_EQ(windows[1].title, "lower");
    EXPECT_EQ(windows[2].title, "upper");
    EXPECT_TRUE(windows[2].shown);
    BPrivate::HeadlessWindow found;
    ASSERT_TRUE(BPrivate::FindHeadlessWindow("Quadrel", &found));
    EXPECT_EQ(found.frame, BRect(500, 400, 509, 409));
    EXPECT_EQ(found.looper, hidden);
    EXPECT_FALSE(BPrivate::FindHeadlessWindow("nothing", &found));
}

// Does without the fixture, whose SetUp calls RunApp, because here the main loop must stay idle.
TEST(HeadlessIdleTest, WaitForIdleFailsWhenTheMainLoopIsNotRunning)
{
    BPrivate::UseHeadlessBackend();
    BApplication app("application/x-vnd.test-idle");
    auto log = std::make_shared<WindowLog>();
    auto* window = new RecordingWindow(BRect(0, 0, 9, 9), "w", log);
    window->Show(); // queues a request for a main loop that never runs
    std::string why;
    EXPECT_FALSE(BPrivate::WaitForIdle(100000, &why));
    // The reason has to name the main thread, so a wait that failed for another cause does not
    // pass.
    EXPECT_NE(why.find("main thread"), std::string::npos) << why;
}

} // namespace
