// BApplication: opening the backend, the main loop, quitting every window, app_info.
#include <Application.h>

#include "Desktop.h"
#include "LooperRegistry.h"
#include "SignalWatcher.h"

#include <AppDefs.h>
#include <FontFace.h>
#include <HeadlessBackend.h>
#include <Message.h>
#include <OS.h>
#include <Screen.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>
#include <unistd.h>

BApplication* be_app = nullptr;

namespace {
BPrivate::Desktop* sDesktop = nullptr;

BRect ScreenFromBackend()
{
    BPrivate::Desktop* desktop = BPrivate::Desktop::Current();
    return desktop ? desktop->GetBackend().ScreenFrame() : BRect(0, 0, 1023, 767);
}

// What became of one window asked to quit.
enum class Verdict
{
    Pending,
    Agreed,
    Refused,
    Gone
};

struct QuitAnswer
{
    std::atomic<Verdict> verdict{Verdict::Pending};
};

// Rides along with the ask-task. While the main thread waits for the answer it counts as
// idle (the window may need the test to act, as with an alert it opens); the window hands
// that back before it answers, still busy itself, so WaitForIdle never sees a moment where
// both look idle between the answer and the main thread going on. If the task is dropped
// unrun (the window quit on its own first), its destruction does the same.
struct QuitAsk
{
    std::shared_ptr<QuitAnswer> answer;
    BLooper* app = nullptr;
    std::atomic<bool> handedBack{false};

    void HandBack()
    {
        if (!handedBack.exchange(true))
            BPrivate::LooperRegistry::AddBlocked(app, -1);
    }
    void Answer(Verdict verdict)
    {
        HandBack();
        Verdict pending = Verdict::Pending;
        answer->verdict.compare_exchange_strong(pending, verdict);
        if (BPrivate::Desktop* desktop = BPrivate::Desktop::Current())
            desktop->Wake();
    }
    ~QuitAsk() { Answer(Verdict::Gone); }
};

// Asks one window on its own thread; the answer comes later. The main thread meanwhile keeps
// pumping events: the window may need it (an alert it opens, frames it presents) to answer.
std::shared_ptr<QuitAnswer> PostAsk(BLooper* app, int32 looperId, bool mayRefuse)
{
    auto answer = std::make_shared<QuitAnswer>();
    auto ask = std::make_shared<QuitAsk>();
    ask->answer = answer;
    ask->app = app;
    BPrivate::LooperRegistry::AddBlocked(app, 1);
    // Refused (the looper quit first), the task is destroyed unrun and the ask answers Gone.
    BPrivate::LooperRegistry::PostTask(looperId, [ask, mayRefuse](BLooper* looper) {
        bool agreed = !mayRefuse || looper->QuitRequested();
        ask->Answer(agreed ? Verdict::Agreed : Verdict::Refused);
        if (agreed)
            looper->Quit();
    });
    return answer;
}

// A window that was never shown has no thread: ask it here.
Verdict AskIdleWindow(BLooper* looper, bool mayRefuse)
{
    looper->Lock();
    if (mayRefuse && !looper->QuitRequested()) {
        looper->Unlock();
        return Verdict::Refused;
    }
    looper->Quit();
    return Verdict::Agreed;
}

// Pumps until no window looper for which mustWait holds exists any more. A window thread
// that hangs in its destructor gets a watchdog's time, then we go on and say so.
void AwaitWindowLoopers(const std::function<bool(int32)>& mustWait)
{
    constexpr bigtime_t kWatchdog = 5000000;
    bigtime_t deadline = system_time() + kWatchdog;
    auto left = [&mustWait] {
        int count = 0;
        for (int32 id : sDesktop->WindowLoopers())
            count += mustWait(id) ? 1 : 0;
        return count;
    };
    // The last step of a looper's end wakes nobody, so look often: quitting stays prompt.
    sDesktop->PumpUntil([&] { return left() == 0 || system_time() > deadline; }, 1);
    if (int count = left())
        std::fprintf(stderr, "BApplication: %d window thread(s) still ending after %lld ms\n",
                     count, static_cast<long long>(kWatchdog / 1000));
}

} // namespace

BApplication::BApplication(const char* signature) : BLooper("application")
{
    Init(signature, nullptr);
}

BApplication::BApplication(const char* signature, status_t* error) : BLooper("application")
{
    Init(signature, error);
}

void BApplication::Init(const char* signature, status_t* error)
{
    if (be_app)
        debugger("Programmer Error: only one BApplication may exist at a time");
    fSignature = signature ? signature : "";
    // fontconfig reads its configuration and font list while the display opens.
    render::FontFace::StartLookup();

    std::unique_ptr<BPrivate::Backend> backend = BPrivate::HeadlessBackendChosen()
                                                     ? BPrivate::CreateHeadlessBackend()
                                                     : BPrivate::CreateSdlBackend();
    std::string reason;
    if (!backend->Open(&reason)) {
        std::fprintf(stderr, "cannot open a display: %s\n", reason.c_str());
        std::exit(1);
    }
    sDesktop = new BPrivate::Desktop(std::move(backend));
    BScreen::SetFrameProvider(ScreenFromBackend);
    be_app = this;
    SetWakeHook([] {
        if (BPrivate::Desktop* desktop = BPrivate::Desktop::Current())
            desktop->Wake();
    });
    fSignals = std::make_unique<BPrivate::SignalWatcher>([this] { PostMessage(B_QUIT_REQUESTED); });
    fInitStatus = signature ? B_OK : B_BAD_VALUE;
    if (error)
        *error = fInitStatus;
}

BApplication::~BApplication()
{
    fSignals.reset();
    // Windows still open when the loop ended are closed without asking, and we wait (with a
    // limit) until every window looper is destroyed, those that already left the desktop
    // too, so that no window thread is still inside a call to the desktop when it goes.
    for (const BPrivate::Desktop::WindowRecord& record : sDesktop->Windows()) {
        if (!BPrivate::LooperRegistry::Exists(record.looperId))
            continue;
        if (!BPrivate::LooperRegistry::NeverRan(record.looperId))
            BPrivate::LooperRegistry::PostTask(record.looperId,
                                               [](BLooper* looper) { looper->Quit(); });
        else
            AskIdleWindow(record.looper, false);
    }
    AwaitWindowLoopers([](int32) { return true; });
    sDesktop->Iterate(0);
    if (sDesktop->CountWindows() != 0)
        std::fprintf(stderr, "BApplication: %d window(s) did not close\n",
                     int(sDesktop->CountWindows()));

    SetWakeHook(nullptr);
    BScreen::SetFrameProvider(nullptr);
    delete sDesktop;
    sDesktop = nullptr;
    be_app = nullptr;
}

thread_id BApplication::Run()
{
    AdoptCurrentThread();
    fRunThread.store(Thread());
    ReadyToRun();
    while (!fQuit.load()) {
        sDesktop->Iterate(100);
        DispatchQueued();
    }
    // A window that is quitting may still be in its destructor, and talks to the desktop
    // there (it leaves it early on). Whoever deletes the application once Run returns must
    // not find one of them still at work; the windows still open are the destructor's.
    AwaitWindowLoopers([](int32 id) {
        return !sDesktop->HasWindowOf(id) || BPrivate::LooperRegistry::IsQuitting(id);
    });
    // The windows' last requests (hide, destroy, frames) still go out.
    sDesktop->Iterate(0);
    thread_id id = Thread();
    ReleaseCurrentThread();
    return id;
}

void BApplication::Quit()
{
    fQuit.store(true);
    if (sDesktop)
        sDesktop->Wake();
}

bool BApplication::QuitRequested()
{
    // Every window at once, the topmost first: a window may be waiting on one above it (in an
    // alert's Go) and can only answer once that one has gone. The snapshot may hold windows
    // that have quit since; only the registry knows.
    std::vector<BPrivate::Desktop::WindowRecord> windows = sDesktop->Windows();
    std::vector<std::pair<int32, std::shared_ptr<QuitAnswer>>> asked;
    bool allGone = true;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        int32 id = it->looperId;
        if (!BPrivate::LooperRegistry::Exists(id))
            continue;
        // A window whose thread ends meanwhile is asked by posting, which then answers that
        // it has gone; only one that never had a thread is touched directly.
        if (!BPrivate::LooperRegistry::NeverRan(id))
            asked.emplace_back(id, PostAsk(this, id, true));
        else if (AskIdleWindow(it->looper, true) == Verdict::Refused)
            allGone = false;
    }
    sDesktop->PumpUntil([&asked] {
        for (const auto& [id, answer] : asked) {
            if (answer->verdict.load() == Verdict::Pending)
                return false;
        }
        return true;
    });
    // A window that agreed is gone only once its destructor has run (it unregisters there);
    // Run must not end, nor the desktop go, while it still talks to us.
    sDesktop->PumpUntil(
        [&asked] {
            for (const auto& [id, answer] : asked) {
                if (answer->verdict.load() != Verdict::Refused &&
                    BPrivate::LooperRegistry::Exists(id))
                    return false;
            }
            return true;
        },
        1);
    for (const auto& [id, answer] : asked) {
        if (answer->verdict.load() == Verdict::Refused)
            allGone = false;
    }
    return allGone;
}

void BApplication::ReadyToRun() {}

void BApplication::AboutRequested() {}

void BApplication::ArgvReceived(int32, char**) {}

void BApplication::RefsReceived(BMessage*) {}

void BApplication::DispatchMessage(BMessage* message, BHandler* handler)
{
    if (handler == this) {
        switch (message->what) {
        case B_QUIT_REQUESTED:
            if (QuitRequested())
                Quit();
            return;
        case B_ABOUT_REQUESTED:
            AboutRequested();
            return;
        case B_READY_TO_RUN:
            ReadyToRun();
            return;
        default:
            break;
        }
    }
    BLooper::DispatchMessage(message, handler);
}

void BApplication::MessageReceived(BMessage* message)
{
    BLooper::MessageReceived(message);
}

status_t BApplication::GetAppInfo(app_info* info) const
{
    if (!info)
        return B_BAD_VALUE;
    *info = app_info();
    status_t status = BPrivate::GetProgramRef(&info->ref);
    if (status != B_OK)
        return status;
    info->thread = fRunThread.load();
    info->team = int32(getpid());
    info->flags = B_MULTIPLE_LAUNCH;
    std::strncpy(info->signature, fSignature.c_str(), sizeof(info->signature) - 1);
    return B_OK;
}

int32 BApplication::CountWindows() const
{
    return sDesktop ? sDesktop->CountWindows() : 0;
}
