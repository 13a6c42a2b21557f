// BApplication: opening the backend, the main loop, quitting every window, app_info.
#include <Application.h>

#include "BackendChoice.h"
#include "Desktop.h"
#include "LooperRegistry.h"
#include "OpenDeadline.h"
#include "Reply.h"
#include "SignalWatcher.h"

#include <AppDefs.h>
#include <FontFace.h>
#include <Message.h>
#include <OS.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>
#include <unistd.h>

BApplication* be_app = nullptr;

namespace BPrivate {

namespace {
std::atomic<BackendFactory> sBackendFactory{nullptr};
}

void ChooseBackend(BackendFactory factory)
{
    sBackendFactory.store(factory);
}

} // namespace BPrivate

namespace {
BPrivate::Desktop* sDesktop = nullptr;

// How long quitting waits for window threads still ending before it goes on and says so.
constexpr bigtime_t kWatchdog = 5000000;

// What became of one window asked to quit.
enum Verdict : int32
{
    kPending,
    kAgreed,
    kRefused,
    kGone
};

struct AskedWindow
{
    int32 looperId = 0;
    std::shared_ptr<BPrivate::Reply> verdict;
};

// Asks one window on its own thread; the answer comes later. If the task is dropped unrun
// (the window quit on its own first), destroying it answers that the window has gone.
std::shared_ptr<BPrivate::Reply> PostAsk(int32 looperId, bool mayRefuse)
{
    struct Ask
    {
        std::shared_ptr<BPrivate::Reply> verdict = std::make_shared<BPrivate::Reply>(kPending);
        ~Ask() { verdict->Give(kGone); }
    };
    auto ask = std::make_shared<Ask>();
    BPrivate::LooperRegistry::PostTask(looperId, [ask, mayRefuse](BLooper* looper) {
        bool agreed = !mayRefuse || looper->QuitRequested();
        ask->verdict->Give(agreed ? kAgreed : kRefused);
        if (agreed)
            looper->Quit();
    });
    return ask->verdict;
}

// A window that was never shown has no thread: ask it here.
Verdict AskIdleWindow(BLooper* looper, bool mayRefuse)
{
    looper->Lock();
    if (mayRefuse && !looper->QuitRequested()) {
        looper->Unlock();
        return kRefused;
    }
    looper->Quit();
    return kAgreed;
}

// Asks every window at once, the topmost first: a window may be waiting on one above it (in
// an alert's Go) and can only answer once that one has gone. The snapshot may hold windows
// that have quit since; only the registry knows. A window with a thread answers later, in
// asked; one that never had a thread answers here: false when such a one refused.
bool AskEveryWindow(const std::vector<BPrivate::Desktop::WindowRecord>& windows,
                    std::vector<AskedWindow>* asked)
{
    bool agreed = true;
    for (auto it = windows.rbegin(); it != windows.rend(); ++it) {
        int32 id = it->looperId;
        // A popup drawn by another window's thread goes with that window, which is asked.
        if (it->window == nullptr || !BPrivate::LooperRegistry::Exists(id))
            continue;
        // A window whose thread ends meanwhile is asked by posting, which then answers that
        // it has gone; only one that never had a thread is touched directly.
        if (!BPrivate::LooperRegistry::NeverRan(id))
            asked->push_back({id, PostAsk(id, true)});
        else if (AskIdleWindow(it->looper, true) == kRefused)
            agreed = false;
    }
    return agreed;
}

void AwaitVerdicts(const std::vector<AskedWindow>& asked)
{
    std::vector<BPrivate::Reply*> verdicts;
    for (const AskedWindow& window : asked)
        verdicts.push_back(window.verdict.get());
    BPrivate::Reply::AwaitAll(verdicts);
}

// Whether the looper was asked and did not refuse: it has gone or is about to.
bool WillGo(const std::vector<AskedWindow>& asked, int32 looperId)
{
    for (const AskedWindow& window : asked) {
        if (window.looperId == looperId)
            return window.verdict->Answer() != kRefused;
    }
    return false;
}

// Pumps until no window looper for which mustWait holds exists any more. A window thread
// that hangs in its destructor gets the watchdog's time, then we go on and say so.
void AwaitWindowLoopers(const std::function<bool(int32)>& mustWait)
{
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
    // First of all, so that a start that hangs (a display, a font lookup, a window built from
    // a hostile file) can always be ended.
    fSignals = std::make_unique<BPrivate::SignalWatcher>([this](int signal) { OnSignal(signal); });
    // fontconfig reads its configuration and font list while the display opens.
    render::FontFace::StartLookup();

    BPrivate::BackendFactory factory = BPrivate::sBackendFactory.load();
    if (!factory)
        factory = [](BPrivate::FrameStore& frames) { return BPrivate::CreateSdlBackend(frames); };
    auto desktop = std::make_unique<BPrivate::Desktop>(factory);
    std::string reason;
    bool opened;
    {
        BPrivate::OpenDeadline deadline(std::chrono::seconds(10));
        opened = desktop->GetBackend().Open(&reason);
    }
    if (!opened) {
        std::fprintf(stderr, "cannot open a display: %s\n", reason.c_str());
        std::exit(1);
    }
    sDesktop = desktop.release();
    BPrivate::SetDisplayLostHandler([this] { SaveWithoutDisplay(); });
    be_app = this;
    SetWakeHook([] {
        if (BPrivate::Desktop* desktop = BPrivate::Desktop::Current())
            desktop->Wake();
    });
    fInitStatus = signature ? B_OK : B_BAD_VALUE;
    if (error)
        *error = fInitStatus;
}

BApplication::~BApplication()
{
    fSignals.reset();
    BPrivate::SetDisplayLostHandler(nullptr);
    // Windows still open when the loop ended are closed without asking, and we wait (with a
    // limit) until every window looper is destroyed, those that already left the desktop
    // too, so that no window thread is still inside a call to the desktop when it goes.
    for (const BPrivate::Desktop::WindowRecord& record : sDesktop->Windows()) {
        if (record.window == nullptr || !BPrivate::LooperRegistry::Exists(record.looperId))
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
    delete sDesktop;
    sDesktop = nullptr;
    be_app = nullptr;
}

void BApplication::SaveWithoutDisplay()
{
    // Every window is asked on its own thread, as a quit would ask it, so each saves what it
    // holds; nothing is pumped (there is no display). A window that needs the display to
    // answer (or never does) is given a few seconds.
    std::vector<AskedWindow> asked;
    for (const BPrivate::Desktop::WindowRecord& record : sDesktop->Windows()) {
        if (BPrivate::LooperRegistry::Exists(record.looperId) &&
            !BPrivate::LooperRegistry::NeverRan(record.looperId))
            asked.push_back({record.looperId, PostAsk(record.looperId, true)});
    }
    const bigtime_t deadline = system_time() + 3000000;
    auto pending = [&asked] {
        for (const AskedWindow& window : asked) {
            if (!window.verdict->IsGiven())
                return true;
        }
        return false;
    };
    while (pending() && system_time() < deadline)
        usleep(2000);
}

void BApplication::OnSignal(int signal)
{
    if (fRunning.load()) {
        PostMessage(B_QUIT_REQUESTED);
        return;
    }
    // Until Run the windows are still being built and nobody would answer a quit request:
    // the program ends at once, as the signal's default would end it, and saves nothing (a
    // window half built from its settings has nothing of the player's to save).
    std::signal(signal, SIG_DFL);
    kill(getpid(), signal);
    std::_Exit(128 + signal);
}

thread_id BApplication::Run()
{
    AdoptCurrentThread();
    fRunning.store(true);
    fRunThread.store(Thread());
    ReadyToRun();
    while (!fQuit.load()) {
        // Everything that needs this thread wakes it (input, tasks, messages, Quit); the
        // timeout is only a backstop, long enough that an idle game is not woken for nothing.
        sDesktop->Iterate(1000);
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
    std::vector<AskedWindow> asked;
    bool agreed = AskEveryWindow(sDesktop->Windows(), &asked);
    AwaitVerdicts(asked);
    // A window that agreed is gone only once its destructor has run (it unregisters there);
    // Run must not end, nor the desktop go, while it still talks to us.
    AwaitWindowLoopers([&asked](int32 id) { return WillGo(asked, id); });
    for (const AskedWindow& window : asked)
        agreed = agreed && window.verdict->Answer() != kRefused;
    return agreed;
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
