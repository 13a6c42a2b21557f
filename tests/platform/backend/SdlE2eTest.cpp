// The SDL backend on a real X server (Xvfb): a drawn frame reaches the screen, read back from
// a screenshot; keys typed with no window manager reach the right window; and without any
// display the program says so and exits with status 1.
#include "RecordingWindow.h"
#include "Watchdog.h"

#include <XServerTest.h>

#include <AppDefs.h>
#include <Application.h>
#include <BackendChoice.h>
#include <Desktop.h>
#include <FrameStore.h>
#include <HeadlessTesting.h>
#include <SdlBackend.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <memory>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <thread>
#include <tuple>

// Last: the X headers define short macros (None, Bool) that would break the others.
#include <SDL.h>
#include <SDL_syswm.h>

namespace {

rgb_color Rgb(render::Color c)
{
    return make_color(c.red, c.green, c.blue);
}

struct Image
{
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgb;

    rgb_color At(int x, int y) const
    {
        size_t i = (size_t(y) * size_t(width) + size_t(x)) * 3;
        return make_color(rgb[i], rgb[i + 1], rgb[i + 2]);
    }
};

// Reads a binary PPM (P6, 8 bits) as ImageMagick writes it.
bool ReadPpm(const std::string& path, Image* image)
{
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int max = 0;
    in >> magic >> image->width >> image->height >> max;
    if (!in || magic != "P6" || max != 255 || image->width <= 0 || image->height <= 0)
        return false;
    in.get();
    image->rgb.resize(size_t(image->width) * size_t(image->height) * 3);
    in.read(reinterpret_cast<char*>(image->rgb.data()), std::streamsize(image->rgb.size()));
    return bool(in);
}

bool Screenshot(const std::string& display, Image* image)
{
    std::string path = "/tmp/sdl-e2e-" + std::to_string(getpid()) + ".ppm";
    std::string command = "timeout 20 import -display " + display +
                          " -window root -depth 8 ppm:" + path + " 2>/dev/null";
    bool ok = std::system(command.c_str()) == 0 && ReadPpm(path, image);
    std::remove(path.c_str());
    return ok;
}

TEST(SdlE2eTest, WithoutADisplayTheProgramSaysSoAndExitsWithStatusOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("DISPLAY");
            unsetenv("WAYLAND_DISPLAY");
            BApplication app("application/x-vnd.test-no-display");
        },
        ::testing::ExitedWithCode(1), "^cannot open a display: .+\n$");
}

// A private X server, and the tool that looks at it (import reads what is drawn back from
// screenshots).
class SdlScreenTest : public XServerTest
{
protected:
    explicit SdlScreenTest(const char* tool = "import") : fTool(tool) {}

    void SetUp() override
    {
        StartXServer({fTool});
        if (IsSkipped() || HasFatalFailure())
            return;
        setenv("DISPLAY", fXServer->Display().c_str(), 1);
    }

    const char* const fTool;
};

TEST_F(SdlScreenTest, APresentedFrameShowsOnTheRealScreen)
{

    constexpr render::Color kRed = {220, 30, 30, 255};
    constexpr render::Color kBlue = {20, 40, 200, 255};
    constexpr render::Color kGreen = {10, 190, 60, 255};
    Image shot;
    bool shotTaken = false;
    bool idle = false;
    {
        BApplication app("application/x-vnd.test-sdl");
        auto log = std::make_shared<WindowLog>();
        // 200 by 150 at 100, 120: red left half, blue right half, a green square.
        auto* window = new RecordingWindow(BRect(100, 120, 299, 269), "sdl", log);
        window->Fill({0, 0, 99, 149}, kRed);
        window->Fill({100, 0, 199, 149}, kBlue);
        window->Fill({20, 20, 39, 39}, kGreen);
        window->Present({0, 0, 199, 149});
        window->Show();

        std::thread checker([&] {
            idle = BPrivate::WaitForIdle(10000000);
            // The X server may still be mapping the window; look again a few times.
            for (int attempt = 0; attempt < 20 && !shotTaken; attempt++) {
                if (Screenshot(fXServer->Display(), &shot) && shot.At(125, 145) == Rgb(kGreen))
                    shotTaken = true;
                else
                    std::this_thread::sleep_for(std::chrono::milliseconds(100));
            }
            if (!shotTaken)
                shotTaken = Screenshot(fXServer->Display(), &shot);
            be_app->PostMessage(B_QUIT_REQUESTED);
        });
        app.Run();
        checker.join();
        EXPECT_TRUE(log->deleted.load());
    }
    ASSERT_TRUE(idle);
    ASSERT_TRUE(shotTaken);
    ASSERT_EQ(shot.width, 1024);
    // Inside the window, at each colour; just outside it, the bare root window.
    EXPECT_EQ(shot.At(100, 120), Rgb(kRed));
    EXPECT_EQ(shot.At(199, 269), Rgb(kRed));
    EXPECT_EQ(shot.At(200, 120), Rgb(kBlue));
    EXPECT_EQ(shot.At(299, 269), Rgb(kBlue));
    EXPECT_EQ(shot.At(120, 140), Rgb(kGreen));
    EXPECT_EQ(shot.At(139, 159), Rgb(kGreen));
    EXPECT_EQ(shot.At(140, 160), Rgb(kRed));
    EXPECT_NE(shot.At(300, 270), Rgb(kBlue));
    EXPECT_NE(shot.At(99, 119), Rgb(kRed));
}

// The backend is made with the frames it presents from, so a window mapped before anything
// was presented for it (the desktop only stored a frame) shows that frame at once.
TEST_F(SdlScreenTest, AWindowShownBeforeItsFirstPresentShowsTheStoredFrame)
{
    constexpr render::Color kGreen = {10, 190, 60, 255};
    BPrivate::FrameStore frames;
    BPrivate::SdlBackend backend(frames);
    std::string error;
    ASSERT_TRUE(backend.Open(&error)) << error;
    BPrivate::WindowTraits traits;
    traits.frame = BRect(100, 120, 199, 189);
    traits.title = "stored";
    backend.CreateWindow(1, traits);
    std::vector<uint32_t> pixels(100 * 70, render::PackPixel(kGreen));
    render::Surface frame{reinterpret_cast<uint8_t*>(pixels.data()), 100, 70, 100 * 4};
    frames.Store(1, frame, {0, 0, 99, 69});
    backend.ShowWindow(1, true);

    struct : BPrivate::EventSink
    {
        void HandleEvent(const BPrivate::InputEvent&) override {}
    } sink;
    Image shot;
    bool green = false;
    for (int attempt = 0; attempt < 20 && !green; attempt++) {
        backend.WaitForEvents(50);
        backend.PollEvents(sink);
        green = Screenshot(fXServer->Display(), &shot) && shot.At(150, 150) == Rgb(kGreen);
    }
    EXPECT_TRUE(green);
    EXPECT_EQ(shot.At(100, 120), Rgb(kGreen));
    EXPECT_EQ(shot.At(199, 189), Rgb(kGreen));
    EXPECT_NE(shot.At(200, 190), Rgb(kGreen));
}

// Typing through the X server as a user would, to whichever window X gives the keyboard.
bool Xdotool(const std::string& arguments)
{
    return std::system(("timeout 20 xdotool " + arguments + " >/dev/null 2>&1").c_str()) == 0;
}

// Keys under a bare X server, with no window manager to hand out the focus: what a window that
// came and went leaves behind must not swallow them.
class SdlFocusTest : public SdlScreenTest
{
protected:
    SdlFocusTest() : SdlScreenTest("xdotool") {}

    // Runs the application on this thread and script on another; the script's last act is
    // to quit the application by keys, and if that fails to end Run within a few seconds we
    // quit it ourselves. True when the keys did it.
    bool RunUntilKeysQuit(const std::function<void()>& script)
    {
        std::atomic<bool> ended{false};
        bool byKeys = false;
        BApplication app("application/x-vnd.test-sdl-focus");
        fMain = Open("main", BRect(100, 100, 299, 249), fMainLog);
        std::thread driver([&] {
            EXPECT_TRUE(BPrivate::WaitForIdle(10000000));
            script();
            byKeys = WaitFor([&] { return ended.load(); }, std::chrono::milliseconds(3000));
            if (!byKeys)
                be_app->PostMessage(B_QUIT_REQUESTED);
        });
        app.Run();
        ended.store(true);
        driver.join();
        return byKeys;
    }

    static RecordingWindow* Open(const char* title, BRect frame, std::shared_ptr<WindowLog>& log,
                                 bool modal = false, bool popup = false)
    {
        log = std::make_shared<WindowLog>();
        auto* window = new RecordingWindow(frame, title, log, modal, popup);
        window->Fill(window->Frame().Bounds(), {90, 90, 90, 255});
        window->Present(window->Frame().Bounds());
        window->Show();
        return window;
    }

    RecordingWindow* fMain = nullptr;
    std::shared_ptr<WindowLog> fMainLog;
};

TEST_F(SdlFocusTest, CtrlQQuitsWhateverCameAndWentBefore)
{
    enum class Before
    {
        Nothing,
        ModalClosed,
        ModalHidden,
        PopupHidden
    };
    const struct
    {
        const char* label;
        Before before;
    } cases[] = {
        {"the first window alone", Before::Nothing},
        {"after a modal window closed", Before::ModalClosed},
        {"after a modal window was hidden", Before::ModalHidden},
        {"after a popup was shown and hidden", Before::PopupHidden},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        bool quitByKeys = RunUntilKeysQuit([&] {
            if (c.before != Before::Nothing) {
                std::shared_ptr<WindowLog> log;
                bool popup = c.before == Before::PopupHidden;
                RecordingWindow* other =
                    Open("other", BRect(150, 130, 249, 199), log, !popup, popup);
                ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
                if (c.before == Before::ModalClosed) {
                    other->PostMessage(B_QUIT_REQUESTED);
                    ASSERT_TRUE(WaitFor([&] { return log->deleted.load(); }));
                } else {
                    BPrivate::HideWindow(other->Id());
                }
                ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
            }
            EXPECT_TRUE(Xdotool("key ctrl+q"));
        });
        EXPECT_TRUE(quitByKeys);
    }
}

TEST_F(SdlFocusTest, AClickGivesItsWindowTheKeyboardAndAModalWindowKeepsIt)
{
    std::shared_ptr<WindowLog> laterLog;
    std::shared_ptr<WindowLog> modalLog;
    bool quitByKeys = RunUntilKeysQuit([&] {
        // Shown last, the second window has the keyboard; a click takes it to the first.
        Open("later", BRect(400, 100, 499, 199), laterLog);
        ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
        ASSERT_TRUE(Xdotool("mousemove 150 150 click 1"));
        ASSERT_TRUE(WaitFor([&] { return !fMainLog->Messages(B_MOUSE_UP).empty(); }));
        ASSERT_TRUE(Xdotool("key a"));
        EXPECT_TRUE(WaitFor([&] { return !fMainLog->Messages(B_KEY_DOWN).empty(); }));
        EXPECT_TRUE(laterLog->Messages(B_KEY_DOWN).empty());

        // A modal window takes the keyboard, and a click on another window leaves it there.
        Open("modal", BRect(600, 300, 699, 399), modalLog, true);
        ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
        ASSERT_TRUE(Xdotool("mousemove 450 150 click 1"));
        ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
        ASSERT_TRUE(Xdotool("key b"));
        EXPECT_TRUE(WaitFor([&] { return !modalLog->Messages(B_KEY_DOWN).empty(); }));
        EXPECT_EQ(fMainLog->Messages(B_KEY_DOWN).size(), 1u);
        EXPECT_TRUE(laterLog->Messages(B_KEY_DOWN).empty());
        EXPECT_TRUE(Xdotool("key ctrl+q"));
    });
    EXPECT_TRUE(quitByKeys);
}

BPoint Where(const BMessage& message)
{
    BPoint where(-1, -1);
    message.FindPoint("where", &where);
    return where;
}

// A picture window of the kind the About box is: it closes itself on the press.
class CloseOnPressWindow : public RecordingWindow
{
public:
    using RecordingWindow::RecordingWindow;
    void MessageReceived(BMessage* message) override
    {
        RecordingWindow::MessageReceived(message);
        if (message->what == B_MOUSE_DOWN)
            Quit();
    }
};

TEST_F(SdlFocusTest, AWindowThatClosesOnThePressLeavesTheNextDragWhole)
{
    // The press that closes the window grabs the pointer for it; the release comes after the
    // window is gone, over a spot outside every window. The next drag elsewhere must arrive
    // whole, press included.
    bool quitByKeys = RunUntilKeysQuit([&] {
        auto log = std::make_shared<WindowLog>();
        auto* picture = new CloseOnPressWindow(BRect(400, 300, 499, 399), "picture", log, true);
        picture->Fill(picture->Frame().Bounds(), {200, 200, 200, 255});
        picture->Present(picture->Frame().Bounds());
        picture->Show();
        ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
        ASSERT_TRUE(Xdotool("mousemove 450 350 mousedown 1"));
        ASSERT_TRUE(WaitFor([&] { return log->deleted.load(); }));
        ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
        // Until the release it stays on screen, so that the release reaches it.
        EXPECT_TRUE(Xdotool("search --onlyvisible --name '^picture$'"));
        ASSERT_TRUE(Xdotool("mouseup 1"));
        // With the release the window leaves the screen too (well before any time-out).
        EXPECT_TRUE(WaitFor([&] { return !Xdotool("search --onlyvisible --name '^picture$'"); },
                            std::chrono::milliseconds(1000)));
        ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
        EXPECT_TRUE(fMainLog->Messages(B_MOUSE_DOWN).empty());

        ASSERT_TRUE(Xdotool("mousemove 150 150 mousedown 1"));
        ASSERT_TRUE(Xdotool("mousemove 180 170"));
        ASSERT_TRUE(Xdotool("mouseup 1"));
        EXPECT_TRUE(WaitFor([&] { return !fMainLog->Messages(B_MOUSE_UP).empty(); }));
        ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
        std::vector<BMessage> downs = fMainLog->Messages(B_MOUSE_DOWN);
        std::vector<BMessage> ups = fMainLog->Messages(B_MOUSE_UP);
        ASSERT_EQ(downs.size(), 1u);
        ASSERT_EQ(ups.size(), 1u);
        EXPECT_EQ(Where(downs[0]), BPoint(50, 50));
        EXPECT_EQ(Where(ups[0]), BPoint(80, 70));
        bool movedWithButton = false;
        for (const BMessage& moved : fMainLog->Messages(B_MOUSE_MOVED)) {
            int32 buttons = 0;
            moved.FindInt32("buttons", &buttons);
            movedWithButton |= Where(moved) == BPoint(80, 70) && buttons == 1;
        }
        EXPECT_TRUE(movedWithButton);
        EXPECT_TRUE(Xdotool("key ctrl+q"));
    });
    EXPECT_TRUE(quitByKeys);
}

TEST_F(SdlFocusTest, WindowsComingAndGoingWhileAnotherThreadWakesTheMainThreadKillNothing)
{
    // Each wake-up from another thread reaches the main thread while it waits; windows that
    // were there when it began to wait may be gone by the time the wake-up is delivered. An X
    // error about such a window would end the process here.
    std::atomic<bool> stop{false};
    std::atomic<int> rounds{0};
    bool quitByKeys = RunUntilKeysQuit([&] {
        std::thread waker([&] {
            while (!stop.load()) {
                if (BPrivate::Desktop* desktop = BPrivate::Desktop::Current())
                    desktop->Wake();
                // Often, but leaving the main thread time to start waiting in between.
                std::this_thread::sleep_for(
                    std::chrono::microseconds(500 + 300 * (rounds.load() % 5)));
            }
        });
        for (int round = 0; round < 300; round++) {
            std::shared_ptr<WindowLog> popupLog;
            std::shared_ptr<WindowLog> modalLog;
            RecordingWindow* popup =
                Open("popup", BRect(150, 130, 249, 229), popupLog, false, true);
            RecordingWindow* modal = Open("modal", BRect(300, 300, 399, 379), modalLog, true);
            // Closed as soon as they are up, at times that vary with the waking.
            if (round % 3 == 0) {
                ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
            }
            popup->PostMessage(B_QUIT_REQUESTED);
            modal->PostMessage(B_QUIT_REQUESTED);
            ASSERT_TRUE(
                WaitFor([&] { return popupLog->deleted.load() && modalLog->deleted.load(); }));
            rounds++;
        }
        stop.store(true);
        waker.join();
        ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
        EXPECT_TRUE(Xdotool("key ctrl+q"));
    });
    stop.store(true);
    EXPECT_EQ(rounds.load(), 300);
    EXPECT_TRUE(quitByKeys);
}

// The pointer goes back and forth between a window and a borderless popup at another origin,
// as it does between the main window and a menu: clicks, drags from one into the other, the
// popup shown and hidden under the pointer. SDL tags some events with a window other than the
// one their x and y are relative to; every point the windows get must be one the pointer
// really was at, in screen and in window coordinates alike.
TEST_F(SdlFocusTest, EveryMouseEventBetweenTwoWindowsIsWhereThePointerWas)
{
    constexpr int kRounds = 40;
    const BRect popupFrame(102, 120, 251, 219);
    std::shared_ptr<WindowLog> popupLog;
    std::vector<std::string> wrong;
    int steps = 0;
    bool quitByKeys = RunUntilKeysQuit([&] {
        RecordingWindow* popup = Open("popup", popupFrame, popupLog, false, true);
        ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
        const BRect mainFrame(100, 100, 299, 249);
        bool popupShown = true;
        size_t mainSeen = 0;
        size_t popupSeen = 0;
        unsigned seed = 12345;
        auto random = [&](int low, int high) {
            seed = seed * 1103515245u + 12345u;
            return low + int((seed >> 16) % unsigned(high - low + 1));
        };
        // A point of the main window outside the popup, and one inside the popup.
        auto mainPoint = [&] {
            return random(0, 1) ? BPoint(float(random(255, 295)), float(random(105, 245)))
                                : BPoint(float(random(105, 250)), float(random(225, 245)));
        };
        auto popupPoint = [&] { return BPoint(float(random(105, 248)), float(random(123, 216))); };
        auto at = [](BPoint p) {
            return std::to_string(int(p.x)) + " " + std::to_string(int(p.y));
        };
        auto ups = [&] {
            return fMainLog->Messages(B_MOUSE_UP).size() + popupLog->Messages(B_MOUSE_UP).size();
        };
        // Runs one xdotool command, waits for its release, and checks what both windows got
        // meanwhile against the points it went to and the one the pointer was at before:
        // the popup shown or hidden under the pointer brings crossing events there.
        std::vector<BPoint> points;
        auto step = [&](const std::string& command, std::vector<BPoint> visited) {
            size_t before = ups();
            ASSERT_TRUE(Xdotool(command)) << command;
            points.insert(points.end(), visited.begin(), visited.end());
            ASSERT_TRUE(WaitFor([&] { return ups() > before; })) << command;
            ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
            steps++;
            for (auto [log, frame, seen] : {std::tuple{fMainLog, mainFrame, &mainSeen},
                                            std::tuple{popupLog, popupFrame, &popupSeen}}) {
                std::vector<BMessage> messages = log->Messages();
                for (size_t i = *seen; i < messages.size(); i++) {
                    const BMessage& message = messages[i];
                    BPoint screen(-1, -1);
                    if (message.FindPoint("screen_where", &screen) != B_OK)
                        continue;
                    bool real = std::find(points.begin(), points.end(), screen) != points.end();
                    BPoint where = Where(message);
                    if (!real || where != screen - frame.LeftTop())
                        wrong.push_back(command + ": " + (log == fMainLog ? "main" : "popup") +
                                        " got a " + std::to_string(message.what) + " at " +
                                        at(where) + " (screen " + at(screen) + ")");
                }
                *seen = messages.size();
            }
            points = {points.back()};
        };
        for (int round = 0; round < kRounds; round++) {
            if (!popupShown) {
                BPrivate::ShowWindow(popup->Id());
                ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
                popupShown = true;
            }
            BPoint inMain = mainPoint();
            BPoint inPopup = popupPoint();
            step("mousemove " + at(inMain) + " click 1", {inMain});
            step("mousemove " + at(inPopup) + " click 1", {inPopup});
            // A drag from one into the other: the window pressed gets it all.
            BPoint next = mainPoint();
            if (round % 2 == 0) {
                // SDL gives the release of a drag out of the popup to no window at times;
                // it must still arrive.
                step("mousedown 1 mousemove " + at(next) + " mouseup 1", {inPopup, next});
                BPoint back = popupPoint();
                step("mousemove " + at(back) + " click 1", {back});
                inPopup = back;
            } else {
                step("mousemove " + at(next) + " mousedown 1 mousemove " + at(inPopup) +
                         " mouseup 1",
                     {next, inPopup});
                step("click 1", {inPopup});
            }
            // The popup goes from under the pointer, which is then over the main window.
            if (round % 3 != 2) {
                BPrivate::HideWindow(popup->Id());
                ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
                popupShown = false;
                step("click 1", {inPopup});
            }
        }
        EXPECT_TRUE(Xdotool("key ctrl+q"));
    });
    EXPECT_TRUE(quitByKeys);
    EXPECT_GE(steps, kRounds * 3);
    EXPECT_TRUE(wrong.empty()) << wrong.size()
                               << " events where the pointer never was, first: " << wrong.front();
}

// Runs task on the main thread, where SDL and its display live, and waits for it.
void OnMainThread(const std::function<void()>& task)
{
    std::atomic<bool> done{false};
    BPrivate::Desktop::Current()->RunOnMain([&] {
        task();
        done.store(true);
    });
    ASSERT_TRUE(WaitFor([&] { return done.load(); }));
}

// The application's X display, found through any SDL window it has.
Display* AppDisplay()
{
    for (Uint32 id = 1; id < 1000; id++) {
        SDL_SysWMinfo info;
        SDL_VERSION(&info.version);
        SDL_Window* window = SDL_GetWindowFromID(id);
        if (window && SDL_GetWindowWMInfo(window, &info) && info.subsystem == SDL_SYSWM_X11)
            return info.info.x11.display;
    }
    return nullptr;
}

TEST_F(SdlFocusTest, XErrorsAboutAClosedWindowPassAndOthersCostALine)
{
    std::string output;
    unsigned long closed = 0;
    bool quitByKeys = RunUntilKeysQuit([&] {
        std::shared_ptr<WindowLog> log;
        RecordingWindow* popup = Open("closing", BRect(150, 130, 249, 229), log, false, true);
        ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
        FILE* search = popen("timeout 20 xdotool search --name '^closing$' 2>/dev/null", "r");
        ASSERT_NE(search, nullptr);
        ASSERT_EQ(std::fscanf(search, "%lu", &closed), 1);
        pclose(search);
        popup->PostMessage(B_QUIT_REQUESTED);
        ASSERT_TRUE(WaitFor([&] { return log->deleted.load(); }));
        ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
        ASSERT_TRUE(WaitFor([&] { return !Xdotool("search --name '^closing$'"); }));

        // Requests naming the closed window, as one still in flight would; then one naming a
        // window that never was ours.
        const unsigned long stranger = 0x1ffffff0;
        ::testing::internal::CaptureStderr();
        OnMainThread([&] {
            Display* display = AppDisplay();
            ASSERT_NE(display, nullptr);
            XClientMessageEvent event{};
            event.type = ClientMessage;
            event.format = 8;
            for (unsigned long target : {closed, closed, stranger}) {
                event.window = target;
                XSendEvent(display, target, False, NoEventMask, reinterpret_cast<XEvent*>(&event));
                XSync(display, False);
            }
        });
        output = ::testing::internal::GetCapturedStderr();
        EXPECT_TRUE(Xdotool("key ctrl+q"));
    });
    EXPECT_TRUE(quitByKeys);
    char strangerText[32];
    std::snprintf(strangerText, sizeof(strangerText), "0x%lx", 0x1ffffff0ul);
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    EXPECT_NE(output.find("X error"), std::string::npos) << output;
    EXPECT_NE(output.find(strangerText), std::string::npos) << output;
}

} // namespace

// Where the OS window is on the X screen, read off the X server.
bool XWindowPosition(const char* title, int* x, int* y)
{
    std::string command = std::string("timeout 20 xdotool search --name '^") + title +
                          "$' getwindowgeometry 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (!out)
        return false;
    char line[256];
    bool found = false;
    while (std::fgets(line, sizeof(line), out))
        found |= std::sscanf(line, " Position: %d,%d", x, y) == 2;
    pclose(out);
    return found;
}

// As where the compositor places every window (Wayland), but under X: a window's place is the
// one the desktop gave it, whatever the OS did with it, and the pointer is reported at that
// place plus where it is inside the window, so routing and the window's view of itself agree.
TEST_F(SdlFocusTest, WhereWindowsCannotBePlacedThePointerFollowsTheRememberedPlace)
{
    BPrivate::ChooseBackend([](BPrivate::FrameStore& frames) {
        return BPrivate::CreateSdlBackend(frames, {.placeWindows = false});
    });
    bool canPlace = true;
    BRect frameAfterMove;
    bool quitByKeys = RunUntilKeysQuit([&] {
        canPlace = BPrivate::Desktop::Current()->GetBackend().CanPlaceWindows();
        int x = 0;
        int y = 0;
        ASSERT_TRUE(XWindowPosition("main", &x, &y));
        ASSERT_TRUE(Xdotool("mousemove " + std::to_string(x + 30) + " " + std::to_string(y + 40) +
                            " click 1"));
        ASSERT_TRUE(WaitFor([&] { return !fMainLog->Messages(B_MOUSE_UP).empty(); }));

        // Moving it only changes the remembered place; the OS window stays where it is, and
        // moving the OS window tells nobody.
        BPrivate::MoveWindow(fMain->Id(), BPoint(500, 300));
        ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
        int movedX = 0;
        int movedY = 0;
        ASSERT_TRUE(XWindowPosition("main", &movedX, &movedY));
        EXPECT_EQ(movedX, x);
        EXPECT_EQ(movedY, y);
        ASSERT_TRUE(Xdotool("search --name '^main$' windowmove --sync 20 30"));
        ASSERT_TRUE(BPrivate::WaitForIdle(10000000));
        ASSERT_TRUE(Xdotool("mousemove 70 90 click 1"));
        ASSERT_TRUE(WaitFor([&] { return fMainLog->Messages(B_MOUSE_UP).size() == 2; }));
        frameAfterMove = BPrivate::WindowFrame(fMain->Id());
        Xdotool("key ctrl+q");
    });
    BPrivate::ChooseBackend(nullptr);
    EXPECT_TRUE(quitByKeys);
    EXPECT_FALSE(canPlace);
    EXPECT_EQ(frameAfterMove.LeftTop(), BPoint(500, 300));
    EXPECT_TRUE(fMainLog->Messages(B_WINDOW_MOVED).empty());
    std::vector<BMessage> downs = fMainLog->Messages(B_MOUSE_DOWN);
    ASSERT_EQ(downs.size(), 2u);
    BPoint screen;
    ASSERT_EQ(downs[0].FindPoint("screen_where", &screen), B_OK);
    EXPECT_EQ(screen, BPoint(130, 140));
    EXPECT_EQ(Where(downs[0]), BPoint(30, 40));
    ASSERT_EQ(downs[1].FindPoint("screen_where", &screen), B_OK);
    EXPECT_EQ(screen, BPoint(550, 360));
    EXPECT_EQ(Where(downs[1]), BPoint(50, 60));
}

TEST_F(SdlFocusTest, AWindowTakenOutOfSightAndBackIsTold)
{
    RunUntilKeysQuit([&] {
        auto minimized = [&](bool state) {
            return WaitFor([&] {
                std::vector<BMessage> got = fMainLog->Messages(B_MINIMIZE);
                bool value = !state;
                return !got.empty() && got.back().FindBool("minimize", &value) == B_OK &&
                       value == state;
            });
        };
        ASSERT_TRUE(Xdotool("search --name '^main$' windowunmap --sync"));
        EXPECT_TRUE(minimized(true)) << "no word of the window leaving the screen";
        ASSERT_TRUE(Xdotool("search --name '^main$' windowmap --sync"));
        EXPECT_TRUE(minimized(false)) << "no word of the window coming back";
        Xdotool("key ctrl+q");
    });
}
