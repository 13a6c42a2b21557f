// Alerts on the headless backend: Go returns the button chosen by click, Enter or Escape,
// also when called from a window's thread; the alert is centred, modal, wrapped and drawn.
#include "MenuFixture.h"

#include <Alert.h>
#include <AlertPane.h>
#include <Screen.h>

#include <atomic>
#include <chrono>
#include <thread>

using namespace menutest;
using BPrivate::HeadlessWindow;

namespace {

constexpr uint32 kAsk = FourCC("ask ");

// Shows an alert from its own message thread when asked, as the game's help command does,
// and keeps the answer.
class AskingWindow : public RecordingWindow
{
public:
    AskingWindow() : RecordingWindow(BRect(600, 50, 800, 200), "asker")
    {
        fFace = new BView(Bounds(), "face", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
        fFace->SetViewColor(255, 255, 255);
        AddChild(fFace);
    }

    void MessageReceived(BMessage* message) override
    {
        if (message->what != kAsk) {
            RecordingWindow::MessageReceived(message);
            return;
        }
        // A change made just before asking must be what the window shows while it waits.
        fFace->SetViewColor(200, 30, 30);
        fFace->Invalidate();
        BAlert* alert = new BAlert("question", fText.c_str(), "Cancel", "Maybe", "OK");
        answer = alert->Go();
        answered = true;
    }

    BView* fFace;
    std::string fText = "Shall we?";
    std::atomic<int32> answer{-2};
    std::atomic<bool> answered{false};
};

class AlertTest : public MenuFixture
{
protected:
    // Waits for the alert to be on screen: the thread calling Go may not have shown it yet.
    static HeadlessWindow ShownAlert()
    {
        HeadlessWindow alert;
        for (int i = 0; i < 500; i++) {
            // Shown and presented once before waiting for idle: a window counts as shown
            // before its thread runs, and until then idle does not wait for its drawing.
            int64 presents = 0;
            int64 pixels = 0;
            if (BPrivate::FindShownModalWindow(&alert) &&
                BPrivate::HeadlessPresentStats(alert.id, &presents, &pixels) && presents > 0 &&
                BPrivate::WaitForIdle())
                return alert;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ADD_FAILURE() << "no alert was shown";
        return alert;
    }

    // Runs Go on a thread of its own and hands back the result once it returns.
    struct Pending
    {
        std::thread thread;
        std::atomic<int32> result{-2};
        std::atomic<bool> done{false};
        int32 Wait()
        {
            thread.join();
            return result;
        }
    };
    static void Start(Pending* pending, BAlert* alert)
    {
        pending->thread = std::thread([pending, alert] {
            pending->result = alert->Go();
            pending->done = true;
        });
    }

    BPoint ButtonPoint(const HeadlessWindow& alert, int32 index)
    {
        alert.window->Lock();
        auto* pane = static_cast<BPrivate::AlertPane*>(alert.window->FindView("alert"));
        BRect frame = pane->ButtonFrame(index);
        alert.window->Unlock();
        return alert.frame.LeftTop() +
               BPoint(frame.left + frame.Width() / 2, frame.top + frame.Height() / 2);
    }
};

TEST_F(AlertTest, GoReturnsTheIndexOfTheButtonClicked)
{
    for (int32 index = 0; index < 3; index++) {
        Pending pending;
        Start(&pending, new BAlert("three", "Pick one.", "Zero", "One", "Two"));
        HeadlessWindow alert = ShownAlert();
        ASSERT_EQ(alert.title, "three");
        EXPECT_FALSE(pending.done);
        Click(ButtonPoint(alert, index));
        EXPECT_EQ(pending.Wait(), index);
        // The alert deleted itself.
        Idle();
        EXPECT_FALSE(BPrivate::FindShownModalWindow(&alert));
        EXPECT_FALSE(BPrivate::FindHeadlessWindow("three", &alert));
    }
}

TEST_F(AlertTest, EnterChoosesTheRightmostAndEscapeOnlyTheSingleButton)
{
    {
        Pending pending;
        Start(&pending, new BAlert("two", "Sure?", "Cancel", "OK"));
        HeadlessWindow alert = ShownAlert();
        // Escape with two buttons would be a guess: nothing happens.
        Key(B_ESCAPE);
        EXPECT_FALSE(pending.done);
        EXPECT_TRUE(BPrivate::FindShownModalWindow(&alert));
        Key(B_ENTER);
        EXPECT_EQ(pending.Wait(), 1);
    }
    for (uint8 key : {uint8(B_ENTER), uint8(B_ESCAPE)}) {
        Pending pending;
        Start(&pending, new BAlert("one", "Done.", "OK"));
        ShownAlert();
        Key(key);
        EXPECT_EQ(pending.Wait(), 0) << int(key);
    }
    {
        // A press that slides off its button chooses nothing.
        Pending pending;
        Start(&pending, new BAlert("slide", "Slide off.", "OK"));
        HeadlessWindow alert = ShownAlert();
        BPoint button = ButtonPoint(alert, 0);
        BPrivate::InjectMouseDown(button);
        BPrivate::InjectMouseMove(button + BPoint(0, -60), 1);
        BPrivate::InjectMouseUp(button + BPoint(0, -60));
        Idle();
        EXPECT_FALSE(pending.done);
        Key(B_ENTER);
        EXPECT_EQ(pending.Wait(), 0);
    }
}

TEST_F(AlertTest, GoFromAWindowThreadLeavesTheApplicationRunning)
{
    AskingWindow* asker = new AskingWindow();
    asker->Show();
    Idle();
    asker->PostMessage(kAsk);
    HeadlessWindow alert = ShownAlert();
    EXPECT_FALSE(asker->answered);
    EXPECT_EQ(BPrivate::ReadPixel(asker->WindowId(), 10, 10), make_color(200, 30, 30));
    // The alert is modal: the game window under it gets no input meanwhile.
    Key("n", 0, B_COMMAND_KEY);
    Click(TitlePoint(0));
    EXPECT_EQ(CountPopups(), 0);
    EXPECT_TRUE(fWindow->Received().empty());
    Click(ButtonPoint(alert, 1));
    // Idle does not wait for a thread that leaves a blocked wait, so poll for the answer.
    for (int i = 0; i < 500 && !asker->answered; i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(asker->answered);
    EXPECT_EQ(asker->answer, 1);
    // And the window's thread is free again.
    asker->PostMessage(FourCC("ping"));
    Idle();
    EXPECT_EQ(asker->Received(), std::vector<uint32>{FourCC("ping")});
}

TEST_F(AlertTest, TheKeyboardAWindowManagerGivesTheBlockedWindowComesBackToTheAlert)
{
    // As after a click on the blocked window's title bar under a window manager: the alert
    // is raised, has the keyboard again, and Enter closes it.
    Pending pending;
    Start(&pending, new BAlert("blocking", "Still here.", "OK"));
    HeadlessWindow alert = ShownAlert();
    BPrivate::InjectActivation(fWindow->WindowId());
    Idle();
    EXPECT_EQ(BPrivate::HeadlessFocusedWindow(), alert.id);
    EXPECT_EQ(BPrivate::HeadlessRaisedWindow(), alert.id);
    Key(B_ENTER);
    EXPECT_EQ(pending.Wait(), 0);
}

TEST(AlertMainThreadTest, GoOnTheMainThreadKeepsTheEventsFlowing)
{
    // The test thread is the main thread here: Run works on it, and Go is called from a
    // task of the application, so only Go's own pumping can bring the alert up.
    BPrivate::UseHeadlessBackend();
    BApplication app("application/x-vnd.test-alert-main");
    std::atomic<bool> answered{false};
    std::atomic<int32> result{-2};
    std::thread player([&] {
        HeadlessWindow alert;
        bool shown = false;
        for (int i = 0; i < 500 && !shown; i++) {
            shown = BPrivate::FindShownModalWindow(&alert);
            if (!shown)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (shown)
            BPrivate::InjectKeyDown("\n");
        for (int i = 0; i < 500 && !answered; i++)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A broken Go must fail the test, not hang it: close the alert from outside.
        if (!answered && shown)
            alert.window->PostMessage(B_QUIT_REQUESTED);
    });
    app.PostTask([&] {
        result = (new BAlert("main", "From the main thread.", "OK"))->Go();
        answered = true;
        be_app->PostMessage(B_QUIT_REQUESTED);
    });
    app.Run();
    player.join();
    EXPECT_TRUE(answered);
    EXPECT_EQ(result, 0);
}

TEST_F(AlertTest, TheAlertIsCentredAndItsTextWrappedInsideIt)
{
    std::string text =
        "How to Play Quadrel:\n\nPlace the tiles in the grid on the right into the grid on the "
        "left so that the numbers match wherever one tile touches another. Easy to learn, "
        "tough to master.\n";
    Pending pending;
    BAlert* made =
        new BAlert("Quadrel", text.c_str(), "OK", nullptr, nullptr, B_WIDTH_AS_USUAL, B_INFO_ALERT);
    auto* pane = static_cast<BPrivate::AlertPane*>(made->FindView("alert"));
    BRect textFrame = pane->TextFrame();
    int32 lines = pane->CountLines();
    Start(&pending, made);
    HeadlessWindow alert = ShownAlert();

    BRect screen = BScreen().Frame();
    EXPECT_NEAR(alert.frame.left + alert.frame.Width() / 2, screen.Width() / 2, 1);
    EXPECT_NEAR(alert.frame.top + alert.frame.Height() / 2, screen.Height() / 2, 1);
    EXPECT_GE(lines, 5);

    // Every dark pixel of text lies inside the text frame; the rows between lines and the
    // blank line hold none. The window is wide enough only because the text was wrapped.
    int outside = 0;
    int inkRows = 0;
    for (int y = int(textFrame.top) - 4; y <= int(textFrame.bottom) + 4; y++) {
        bool rowInk = false;
        for (int x = int(textFrame.left) - 6; x < int(alert.frame.Width()); x++) {
            rgb_color c = BPrivate::ReadPixel(alert.id, x, y);
            if (c.red + c.green + c.blue >= 3 * 100)
                continue;
            rowInk = true;
            if (!textFrame.Contains(BPoint(x, y))) {
                outside++;
                ADD_FAILURE() << "text ink at " << x << ", " << y;
            }
        }
        inkRows += rowInk ? 1 : 0;
    }
    EXPECT_EQ(outside, 0);

    EXPECT_GT(inkRows, 4 * 8);
    // The blank second line.
    font_height height;
    BFont(be_plain_font).GetHeight(&height);
    float lineHeight = std::ceil(height.ascent) + std::ceil(height.descent);
    int blankInk = 0;
    for (int y = int(textFrame.top + lineHeight + 2); y < int(textFrame.top + 2 * lineHeight - 2);
         y++) {
        for (int x = int(textFrame.left); x <= int(textFrame.right); x++) {
            rgb_color c = BPrivate::ReadPixel(alert.id, x, y);
            blankInk += c.red + c.green + c.blue < 3 * 100 ? 1 : 0;
        }
    }
    EXPECT_EQ(blankInk, 0);
    Key(B_ENTER);
    EXPECT_EQ(pending.Wait(), 0);
}

TEST_F(AlertTest, IconsFollowTheTypeAndTheDefaultButtonHasTheHeavierFrame)
{
    struct Case
    {
        alert_type type;
        bool icon;
    } cases[] = {{B_EMPTY_ALERT, false},
                 {B_INFO_ALERT, true},
                 {B_IDEA_ALERT, true},
                 {B_WARNING_ALERT, true},
                 {B_STOP_ALERT, true}};
    for (const Case& c : cases) {
        Pending pending;
        Start(&pending,
              new BAlert("typed", "Text.", "No", "Yes", nullptr, B_WIDTH_AS_USUAL, c.type));
        HeadlessWindow alert = ShownAlert();
        // The icon's square: coloured (not grey) pixels show an icon.
        int coloured = 0;
        for (int y = 16; y < 48; y++) {
            for (int x = 16; x < 48; x++) {
                rgb_color p = BPrivate::ReadPixel(alert.id, x, y);
                int spread =
                    std::max({p.red, p.green, p.blue}) - std::min({p.red, p.green, p.blue});
                coloured += spread > 40 ? 1 : 0;
            }
        }
        if (c.icon)
            EXPECT_GT(coloured, 150) << c.type;
        else
            EXPECT_EQ(coloured, 0);

        // Two pixels of frame on the default (rightmost) button, one on the other.
        alert.window->Lock();
        auto* pane = static_cast<BPrivate::AlertPane*>(alert.window->FindView("alert"));
        BRect no = pane->ButtonFrame(0);
        BRect yes = pane->ButtonFrame(1);
        alert.window->Unlock();
        EXPECT_LT(no.right, yes.left);
        EXPECT_EQ(yes.right, alert.frame.Width() - 16);
        auto dark = [&](float x, float y) {
            rgb_color p = BPrivate::ReadPixel(alert.id, int(x), int(y));
            return p.red + p.green + p.blue < 3 * 190;
        };
        float midY = std::floor((yes.top + yes.bottom) / 2);
        EXPECT_TRUE(dark(yes.left, midY));
        EXPECT_TRUE(dark(yes.left + 1, midY));
        EXPECT_TRUE(dark(no.left, midY));
        EXPECT_FALSE(dark(no.left + 1, midY));
        Key(B_ENTER);
        EXPECT_EQ(pending.Wait(), 1);
    }
}

TEST_F(AlertTest, ButtonWidths)
{
    struct Case
    {
        button_width mode;
        bool sameWidths;
        bool usualMinimum;
    } cases[] = {{B_WIDTH_AS_USUAL, false, true},
                 {B_WIDTH_FROM_WIDEST, true, false},
                 {B_WIDTH_FROM_LABEL, false, false}};
    for (const Case& c : cases) {
        BAlert* alert = new BAlert("w", "Text.", "A", "A much longer label", nullptr, c.mode);
        auto* pane = static_cast<BPrivate::AlertPane*>(alert->FindView("alert"));
        float a = pane->ButtonFrame(0).Width();
        float b = pane->ButtonFrame(1).Width();
        EXPECT_EQ(a == b, c.sameWidths) << c.mode;
        EXPECT_EQ(a >= 75, c.usualMinimum || c.sameWidths) << c.mode;
        EXPECT_GT(b, 100);
        alert->Quit();
    }
}

} // namespace
