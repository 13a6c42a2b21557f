// The application on the headless backend: quitting asks every window, signals, Ctrl+Q, app_info.
#include "../backend/RecordingWindow.h"
#include "../backend/Watchdog.h"

#include <Alert.h>
#include <AppDefs.h>
#include <AppPrivate.h>
#include <Application.h>
#include <Entry.h>
#include <HeadlessTesting.h>
#include <InterfaceDefs.h>
#include <Screen.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

class ApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override { BPrivate::UseHeadlessBackend(); }
};

// A real window that reports how it was asked to quit; the log outlives it.
class TestWindow : public BWindow
{
public:
    TestWindow(BRect frame, const char* title, std::shared_ptr<WindowLog> log)
        : BWindow(frame, title, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0), fLog(std::move(log))
    {
    }
    ~TestWindow() override { fLog->deleted.store(true); }

    void Show()
    {
        BWindow::Show();
        fLog->looperThread.store(Thread());
    }
    bool QuitRequested() override
    {
        fLog->asked++;
        fLog->askedOnThread.store(int(syscall(SYS_gettid)));
        return fLog->agreeToQuit.load();
    }
    void MessageReceived(BMessage* message) override
    {
        {
            std::lock_guard<std::mutex> lock(fLog->mutex);
            fLog->messages.push_back(*message);
        }
        BWindow::MessageReceived(message);
    }

protected:
    std::shared_ptr<WindowLog> fLog;
};

TestWindow* ShownWindow(std::shared_ptr<WindowLog> log, const char* title, float left = 50)
{
    auto* window = new TestWindow(BRect(left, 50, left + 99, 149), title, std::move(log));
    window->Show();
    return window;
}

TEST_F(ApplicationTest, QuitRequestAsksEveryWindowOnItsOwnThreadAndEndsRun)
{
    BApplication app("application/x-vnd.test-quit");
    auto first = std::make_shared<WindowLog>();
    auto second = std::make_shared<WindowLog>();
    ShownWindow(first, "first");
    ShownWindow(second, "second", 300);
    // Never shown: it has no thread, and is asked too.
    auto hidden = std::make_shared<WindowLog>();
    new TestWindow(BRect(0, 0, 9, 9), "hidden", hidden);
    EXPECT_EQ(app.CountWindows(), 3);

    BPrivate::HeadlessRun run(&app);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    app.PostMessage(B_QUIT_REQUESTED);
    ASSERT_TRUE(run.WaitUntilDone(5000000));

    for (auto* log : {first.get(), second.get()}) {
        EXPECT_EQ(log->asked.load(), 1);
        EXPECT_EQ(log->askedOnThread.load(), log->looperThread.load());
        EXPECT_TRUE(log->deleted.load());
    }
    EXPECT_EQ(hidden->asked.load(), 1);
    EXPECT_TRUE(hidden->deleted.load());
    EXPECT_EQ(app.CountWindows(), 0);
}

TEST_F(ApplicationTest, AWindowThatRefusesKeepsTheApplicationRunning)
{
    BApplication app("application/x-vnd.test-refuse");
    auto willing = std::make_shared<WindowLog>();
    auto stubborn = std::make_shared<WindowLog>();
    stubborn->agreeToQuit.store(false);
    ShownWindow(willing, "willing");
    ShownWindow(stubborn, "stubborn", 300);

    BPrivate::HeadlessRun run(&app);
    app.PostMessage(B_QUIT_REQUESTED);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_FALSE(run.WaitUntilDone(0));
    EXPECT_TRUE(willing->deleted.load());
    EXPECT_FALSE(stubborn->deleted.load());
    EXPECT_EQ(app.CountWindows(), 1);

    stubborn->agreeToQuit.store(true);
    app.PostMessage(B_QUIT_REQUESTED);
    ASSERT_TRUE(run.WaitUntilDone(5000000));
    EXPECT_EQ(stubborn->asked.load(), 2);
    EXPECT_TRUE(stubborn->deleted.load());
}

// A window that asks the application to quit from its own QuitRequested (as the game's main
// window does) must not deadlock the ask.
TEST_F(ApplicationTest, WindowClosingItselfAndPostingQuitEndsRun)
{
    struct Closer : TestWindow
    {
        using TestWindow::TestWindow;
        bool QuitRequested() override
        {
            be_app->PostMessage(B_QUIT_REQUESTED);
            return TestWindow::QuitRequested();
        }
    };
    BApplication app("application/x-vnd.test-closer");
    auto log = std::make_shared<WindowLog>();
    auto* window = new Closer(BRect(10, 10, 109, 109), "closer", log);
    window->Show();
    BPrivate::HeadlessRun run(&app);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    BPrivate::InjectCloseRequest(window->WindowId());
    ASSERT_TRUE(run.WaitUntilDone(5000000));
    EXPECT_TRUE(log->deleted.load());
    EXPECT_EQ(log->asked.load(), 1);
}

// The last window asks the application to quit from its destructor and takes a while to
// finish, before or after it has left the desktop. Run must not return while it is still being
// destroyed, or main's deletion of the application would pull the desktop from under it.
TEST_F(ApplicationTest, RunEndsOnlyOnceEveryWindowThreadHasFinishedItsDestructor)
{
    struct SlowToDie : BLooper
    {
        SlowToDie(std::shared_ptr<WindowLog> log, bool leaveFirst)
            : BLooper("slow"), fLog(std::move(log)), fLeaveFirst(leaveFirst)
        {
            BPrivate::WindowTraits traits;
            traits.frame = BRect(10, 10, 109, 109);
            traits.title = "slow";
            fId = BPrivate::RegisterWindow(reinterpret_cast<BWindow*>(this), this, traits);
        }
        ~SlowToDie() override
        {
            if (fLeaveFirst)
                BPrivate::UnregisterWindow(fId);
            be_app->PostMessage(B_QUIT_REQUESTED);
            usleep(200000);
            if (!fLeaveFirst)
                BPrivate::UnregisterWindow(fId);
            fLog->deleted.store(true);
        }
        std::shared_ptr<WindowLog> fLog;
        bool fLeaveFirst;
        int32 fId = 0;
    };
    for (bool leaveFirst : {false, true}) {
        SCOPED_TRACE(leaveFirst ? "left the desktop first" : "left the desktop last");
        auto log = std::make_shared<WindowLog>();
        {
            BApplication app("application/x-vnd.test-slow-window");
            auto* window = new SlowToDie(log, leaveFirst);
            window->Run();
            BPrivate::ShowWindow(window->fId);
            BPrivate::HeadlessRun run(&app);
            ASSERT_TRUE(BPrivate::WaitForIdle());
            window->PostMessage(B_QUIT_REQUESTED);
            ASSERT_TRUE(run.WaitUntilDone(5000000));
            EXPECT_TRUE(log->deleted.load());
        }
        EXPECT_TRUE(log->deleted.load());
        // Whatever happened above, the thread must be done before the next round.
        ASSERT_TRUE(WaitFor([&] { return log->deleted.load(); }));
    }
}

// A window waiting in an alert's Go answers nothing until the alert goes. A quit request
// (Ctrl+Q, SIGTERM) must reach the alert too, and end Run at once, not wait on the window.
TEST_F(ApplicationTest, QuittingWhileAWindowWaitsOnAnAlertClosesBothAndEndsRun)
{
    constexpr uint32 kAsk = FourCC("ask_");
    struct Asker : TestWindow
    {
        using TestWindow::TestWindow;
        std::shared_ptr<std::atomic<int32>> answer = std::make_shared<std::atomic<int32>>(-2);
        void MessageReceived(BMessage* message) override
        {
            if (message->what == kAsk)
                answer->store((new BAlert("question", "Really?", "No", "Yes"))->Go());
            else
                TestWindow::MessageReceived(message);
        }
    };
    BApplication app("application/x-vnd.test-quit-alert");
    auto log = std::make_shared<WindowLog>();
    auto* window = new Asker(BRect(10, 10, 209, 209), "asker", log);
    std::shared_ptr<std::atomic<int32>> answer = window->answer;
    window->Show();
    BPrivate::HeadlessRun run(&app);
    window->PostMessage(kAsk);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    BPrivate::HeadlessWindow alert;
    ASSERT_TRUE(BPrivate::FindShownModalWindow(&alert));

    app.PostMessage(B_QUIT_REQUESTED);
    ASSERT_TRUE(run.WaitUntilDone(5000000));
    EXPECT_EQ(answer->load(), -1);
    EXPECT_EQ(log->asked.load(), 1);
    EXPECT_TRUE(log->deleted.load());
    EXPECT_EQ(app.CountWindows(), 0);
}

TEST_F(ApplicationTest, TerminationSignalsBecomeAQuitRequest)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // A signal the test program was started with ignored would stay ignored.
        std::signal(signal, SIG_DFL);
        BApplication app("application/x-vnd.test-signal");
        auto log = std::make_shared<WindowLog>();
        ShownWindow(log, "signalled");
        BPrivate::HeadlessRun run(&app);
        ASSERT_TRUE(BPrivate::WaitForIdle());
        ASSERT_EQ(raise(signal), 0);
        EXPECT_TRUE(run.WaitUntilDone(5000000)) << "signal " << signal;
        EXPECT_EQ(log->asked.load(), 1);
        EXPECT_TRUE(log->deleted.load());
    }
}

// Before Run nothing would answer a quit request (the window may be reading its settings
// for minutes): the signal ends the process at once, by that signal.
TEST_F(ApplicationTest, ASignalBeforeRunEndsTheProcessAtOnce)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        EXPECT_EXIT(
            {
                BPrivate::UseHeadlessBackend();
                std::signal(signal, SIG_DFL);
                BApplication app("application/x-vnd.test-early-signal");
                raise(signal);
                // Still here after ten seconds: the signal waited for Run.
                sleep(10);
                std::_Exit(0);
            },
            ::testing::KilledBySignal(signal), "")
            << "signal " << signal;
    }
}

TEST_F(ApplicationTest, CtrlQAsksTheApplicationToQuitAndNeverReachesTheWindow)
{
    BApplication app("application/x-vnd.test-ctrlq");
    auto log = std::make_shared<WindowLog>();
    ShownWindow(log, "keys");
    BPrivate::HeadlessRun run(&app);
    ASSERT_TRUE(BPrivate::WaitForIdle());
    BPrivate::InjectKeyDown("q", 0, 0); // plain q is typing: the window gets it
    ASSERT_TRUE(BPrivate::WaitForIdle());
    EXPECT_FALSE(run.WaitUntilDone(0));
    BPrivate::InjectKeyDown("q", 0, B_COMMAND_KEY);
    ASSERT_TRUE(run.WaitUntilDone(5000000));
    ASSERT_EQ(log->Messages(B_KEY_DOWN).size(), 1u);
    EXPECT_EQ(log->asked.load(), 1);
}

TEST_F(ApplicationTest, AppInfoNamesTheRunningTestProgram)
{
    BApplication app("application/x-vnd.test-info");
    app_info info;
    ASSERT_EQ(app.GetAppInfo(&info), B_OK);
    EXPECT_STREQ(info.signature, "application/x-vnd.test-info");
    EXPECT_EQ(info.flags & B_LAUNCH_MASK, uint32(B_MULTIPLE_LAUNCH));
    ASSERT_NE(info.ref.name, nullptr);
    EXPECT_STREQ(info.ref.name, "looper_tests");
    // The folder is absolute and the entry is the real file, not a link.
    EXPECT_EQ(info.ref.directory_path()[0], '/');
    BEntry entry(&info.ref);
    EXPECT_TRUE(entry.IsFile());
    EXPECT_FALSE(entry.IsSymLink());
}

TEST_F(ApplicationTest, HeadlessScreenIs1024By768)
{
    BApplication app("application/x-vnd.test-screen");
    BRect frame = BScreen(B_MAIN_SCREEN_ID).Frame();
    EXPECT_EQ(frame, BRect(0, 0, 1023, 767));
}

} // namespace
