// Input: mouse events reach the view under the pointer in its own coordinates, the pressed
// view keeps the pointer, keys reach the focus view, closing asks QuitRequested, and a modal
// window takes the input from the others.
#include "InterfaceFixture.h"

#include <atomic>

namespace {

constexpr rgb_color kWhite = make_color(255, 255, 255);

// What an AskingWindow reports and how it must answer, kept outside the window so that a test can
// still read it once the window is deleted. The fields are atomic because the window's thread and
// the test's thread both use them: the test sets agree, the window writes the rest.
struct QuitState
{
    std::atomic<bool> agree{true};
    std::atomic<int> asked{0};
    std::atomic<bool> deleted{false};
    std::atomic<int> activated{0}; // WindowActivated(true) heard
};

// The window does not own its QuitState, which must outlive it because the destructor still writes
// there.
class AskingWindow : public BWindow
{
public:
    // The feel also picks the look: a normal feel gets a titled window, any other value the modal
    // look.
    AskingWindow(BRect frame, const char* title, QuitState* state,
                 window_feel feel = B_NORMAL_WINDOW_FEEL)
        : BWindow(frame, title,
                  feel == B_NORMAL_WINDOW_FEEL ? B_TITLED_WINDOW_LOOK : B_MODAL_WINDOW_LOOK, feel,
                  0),
          fState(state)
    {
    }
    // This body runs before BWindow's own destructor, so true means that destruction has begun,
    // not that it has ended.
    ~AskingWindow() override { fState->deleted = true; }
    // The bool adds 1 or 0, so losing activation leaves the count as it was.
    void WindowActivated(bool active) override { fState->activated += active; }
    bool QuitRequested() override
    {
        // Counted before the answer is read, so refusals count too.
        ++fState->asked;
        return fState->agree.load();
    }

private:
    QuitState* fState;
};

class WindowInputTest : public InterfaceTest
{
protected:
    // A window at 100, 100 with view "a" (holding "c") and view "b".
    void Build()
    {
        fWindow = new AskingWindow(BRect(100, 100, 399, 299), "input", &fQuit);
        // In window coordinates a covers 10 to 109 both ways, c covers 30 to 59 inside it, and b
        // covers 150 to 249 across and 10 to 109 down.
        BView* a = new RecordingView(BRect(10, 10, 109, 109), "a", &fLog, kWhite);
        a->AddChild(new RecordingView(BRect(20, 20, 49, 49), "c", &fLog, kWhite));
        fWindow->AddChild(a);
        fWindow->AddChild(new RecordingView(BRect(150, 10, 249, 109), "b", &fLog, kWhite));
        fWindow->Show();
        RunApp();
    }
    // Adds the left-top of the frame given in Build, so the two must change together.
    BPoint Screen(float x, float y) const { return BPoint(100 + x, 100 + y); }

    HookLog fLog;
    QuitState fQuit;
    // Not deleted here: a window deletes itself once QuitRequested has answered true, and this
    // pointer is then stale.
    AskingWindow* fWindow = nullptr;
};

TEST_F(WindowInputTest, ClicksReachTheDeepestViewInItsCoordinates)
{
    Build();
    struct Click
    {
        BPoint window;
        const char* view;
        BPoint local;
    };
    // The last point, 60, 60, is one pixel past c's right and bottom edges at 59, so a gets it at
    // 60 - 10 = 50.
    const Click clicks[] = {
        {BPoint(35, 37), "c", BPoint(5, 7)}, // a at 10, c at 20 inside a
        {BPoint(15, 100), "a", BPoint(5, 90)},
        {BPoint(249, 109), "b", BPoint(99, 99)}, // b's last pixel
        {BPoint(60, 60), "a", BPoint(50, 50)},
    };
    for (const Click& click : clicks) {
        fLog.Clear();
        BPoint at = Screen(click.window.x, click.window.y);
        BPrivate::InjectMouseDown(at);
        BPrivate::InjectMouseUp(at);
        Idle();
        std::vector<HookLog::Entry> downs = fLog.Of("MouseDown");
        std::vector<HookLog::Entry> ups = fLog.Of("MouseUp");
        // The entries are indexed below, so a wrong count must end the test here.
        ASSERT_EQ(downs.size(), 1u) << click.view;
        ASSERT_EQ(ups.size(), 1u) << click.view;
        EXPECT_EQ(downs[0].view, click.view);
        EXPECT_EQ(downs[0].where, click.local) << click.view;
        EXPECT_EQ(ups[0].view, click.view);
    }
    // Outside every view nothing is called.
    fLog.Clear();
    BPrivate::InjectMouseDown(Screen(5, 250));
    BPrivate::InjectMouseUp(Screen(5, 250));
    Idle();
    EXPECT_TRUE(fLog.Of("MouseDown").empty());
}

TEST_F(WindowInputTest, ThePressedViewGetsTheMovesAndTheRelease)
{
    Build();
    // Brings the pointer over b first, so that entering b is logged and cleared before the press
    // and only the drag's move is counted.
    BPrivate::InjectMouseMove(Screen(200, 50));
    Idle();
    fLog.Clear();
    BPrivate::InjectMouseDown(Screen(200, 50));
    BPrivate::InjectMouseMove(Screen(60, 60), 1);
    BPrivate::InjectMouseUp(Screen(60, 60));
    Idle();
    EXPECT_EQ(fLog.Views("MouseDown"), std::vector<std::string>{"b"});
    std::vector<HookLog::Entry> moves = fLog.Of("MouseMoved");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(moves[0].view, "b");
    // The pointer is over a by now, but the point is still in b's coordinates: 60 - 150 = -90 and
    // 60 - 10 = 50.
    EXPECT_EQ(moves[0].where, BPoint(-90, 50));
    EXPECT_EQ(moves[0].transit, uint32(B_OUTSIDE_VIEW));
    std::vector<HookLog::Entry> ups = fLog.Of("MouseUp");
    ASSERT_EQ(ups.size(), 1u);
    EXPECT_EQ(ups[0].view, "b");
    EXPECT_EQ(ups[0].where, BPoint(-90, 50));
}

TEST_F(WindowInputTest, HoveringEntersAndExitsViews)
{
    Build();
    BPrivate::InjectMouseMove(Screen(15, 15));
    BPrivate::InjectMouseMove(Screen(16, 15));
    BPrivate::InjectMouseMove(Screen(160, 15));
    Idle();
    std::vector<HookLog::Entry> moves = fLog.Of("MouseMoved");
    // Three moves make four calls, because going from a to b calls both views: first the exit from
    // a, then the entry into b.
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves[0].view, "a");
    EXPECT_EQ(moves[0].transit, uint32(B_ENTERED_VIEW));
    EXPECT_EQ(moves[1].transit, uint32(B_INSIDE_VIEW));
    EXPECT_EQ(moves[2].view, "a");
    EXPECT_EQ(moves[2].transit, uint32(B_EXITED_VIEW));
    EXPECT_EQ(moves[3].view, "b");
    EXPECT_EQ(moves[3].transit, uint32(B_ENTERED_VIEW));
    // 160 - 150 = 10 and 15 - 10 = 5.
    EXPECT_EQ(moves[3].where, BPoint(10, 5));
}

TEST_F(WindowInputTest, KeysGoToTheFocusView)
{
    Build();
    // The window is already running on its own thread, so its views are touched only under its
    // lock.
    ASSERT_TRUE(fWindow->Lock());
    fWindow->FindView("c")->MakeFocus();
    EXPECT_TRUE(fWindow->FindView("c")->IsFocus());
    fWindow->Unlock();
    BPrivate::InjectKeyDown("x");
    Idle();
    std::vector<HookLog::Entry> keys = fLog.Of("KeyDown");
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].view, "x");
}

TEST_F(WindowInputTest, CloseAsksQuitRequestedAndYesDeletesTheWindow)
{
    // Set before the window exists, so that the first request is already refused.
    fQuit.agree = false;
    Build();
    // The id is a plain number, usable without touching fWindow again.
    int32 id = fWindow->WindowId();
    BPrivate::InjectCloseRequest(id);
    Idle();
    EXPECT_EQ(fQuit.asked.load(), 1);
    EXPECT_FALSE(fQuit.deleted.load());
    BPrivate::HeadlessWindow info;
    EXPECT_TRUE(BPrivate::FindHeadlessWindow("input", &info));

    // Ctrl+W asks the same question.
    BPrivate::InjectKeyDown("w", 0, B_COMMAND_KEY);
    Idle();
    EXPECT_EQ(fQuit.asked.load(), 2);
    EXPECT_FALSE(fQuit.deleted.load());

    // The same window is asked a third time; only the answer differs.
    fQuit.agree = true;
    BPrivate::InjectCloseRequest(id);
    Idle();
    EXPECT_EQ(fQuit.asked.load(), 3);
    EXPECT_TRUE(fQuit.deleted.load());
    EXPECT_FALSE(BPrivate::FindHeadlessWindow("input", &info));
}

TEST_F(WindowInputTest, AModalWindowBlocksInputToTheOthers)
{
    Build();
    // The modal window writes here from its destructor, so the test must see it deleted before
    // this local goes out of scope.
    QuitState modalQuit;
    AskingWindow* modal =
        new AskingWindow(BRect(600, 100, 699, 199), "modal", &modalQuit, B_MODAL_APP_WINDOW_FEEL);
    modal->AddChild(new RecordingView(modal->Bounds(), "m", &fLog, kWhite));
    ASSERT_TRUE(fWindow->Lock());
    fWindow->FindView("a")->MakeFocus();
    fWindow->Unlock();
    modal->Show();
    Idle();

    fLog.Clear();
    BPrivate::InjectMouseDown(Screen(60, 60));
    BPrivate::InjectMouseUp(Screen(60, 60));
    // Plain screen coordinates, since Screen counts from the other window's corner.
    BPrivate::InjectMouseDown(BPoint(650, 150));
    BPrivate::InjectMouseUp(BPoint(650, 150));
    Idle();
    // A single entry shows both that m got its click and that a did not get the earlier one.
    EXPECT_EQ(fLog.Views("MouseDown"), std::vector<std::string>{"m"});

    // Once the modal window is gone the other window takes input again.
    BPrivate::InjectCloseRequest(modal->WindowId());
    Idle();
    ASSERT_TRUE(modalQuit.deleted.load());
    fLog.Clear();
    BPrivate::InjectMouseDown(Screen(60, 60));
    BPrivate::InjectMouseUp(Screen(60, 60));
    Idle();
    EXPECT_EQ(fLog.Views("MouseDown"), std::vector<std::string>{"a"});
}

// The window under modal windows hears that it is active again once the last of them has gone,
// hidden or deleted, and not before.
TEST_F(WindowInputTest, TheWindowBelowHearsWhenTheLastModalWindowHasGone)
{
    Build();
    QuitState firstQuit;
    QuitState secondQuit;
    firstQuit.agree = secondQuit.agree = true;
    auto* first =
        new AskingWindow(BRect(600, 100, 699, 199), "first", &firstQuit, B_MODAL_APP_WINDOW_FEEL);
    auto* second =
        new AskingWindow(BRect(600, 300, 699, 399), "second", &secondQuit, B_MODAL_APP_WINDOW_FEEL);
    first->Show();
    Idle();
    // Once shown, a window runs on its own thread, so hiding it and showing it again need the lock
    // that the first Show did without.
    ASSERT_TRUE(first->Lock());
    first->Hide();
    first->Unlock();
    Idle();
    // The count is not reset during the test, so the later checks build on this 1.
    EXPECT_EQ(fQuit.activated.load(), 1);

    ASSERT_TRUE(first->Lock());
    first->Show();
    first->Unlock();
    // Shown last, so it lies above the first.
    second->Show();
    Idle();
    // The topmost one closes first; the other keeps the window below blocked.
    BPrivate::InjectCloseRequest(second->WindowId());
    Idle();
    ASSERT_TRUE(secondQuit.deleted.load());
    EXPECT_EQ(fQuit.activated.load(), 1) << "a modal window is still up";
    BPrivate::InjectCloseRequest(first->WindowId());
    Idle();
    ASSERT_TRUE(firstQuit.deleted.load());
    EXPECT_EQ(fQuit.activated.load(), 2);
    // Neither count can be negative, so a sum of 0 means that neither modal window heard an
    // activation, not even the first when the second closed above it.
    EXPECT_EQ(firstQuit.activated.load() + secondQuit.activated.load(), 0);
}

} // namespace
