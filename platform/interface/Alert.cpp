// BAlert: building the alert window, centring it, and waiting in Go for the chosen button.
#include <Alert.h>

#include <AlertPane.h>
#include <AppPrivate.h>
#include <Application.h>
#include <Desktop.h>
#include <InterfaceDefs.h>
#include <LooperRegistry.h>
#include <OS.h>
#include <Screen.h>

#include <cmath>
#include <condition_variable>
#include <mutex>
#include <optional>

namespace BPrivate {

// Shared by the alert and the thread in Go, so the answer outlives the alert that gives it.
struct AlertAnswer
{
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    int32 index = -1;

    // The wait of the thread in Go while it waits, set and cleared under mutex.
    BlockedWait* waiter = nullptr;

    void Give(int32 chosen)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (done)
                return;
            // The waiter counts as busy again before it can see the answer, so there is no
            // moment where it and this thread both look idle before it has gone on.
            if (waiter)
                waiter->HandBack();
            done = true;
            index = chosen;
        }
        changed.notify_all();
        // A main thread waiting in Go pumps events and checks between them; wake it now.
        if (Desktop* desktop = Desktop::Current())
            desktop->Wake();
    }

    bool IsDone()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return done;
    }
};

} // namespace BPrivate

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
               const char* button2, button_width width, alert_type type)
    : BWindow(BRect(0, 0, BPrivate::AlertPane::kWidth - 1, 99), title ? title : "",
              B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL,
              B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE),
      fText(text ? text : ""), fAnswer(std::make_shared<BPrivate::AlertAnswer>())
{
    for (const char* label : {button0, button1, button2}) {
        if (label == nullptr)
            break;
        fButtons.push_back(label);
    }
    fShortcuts.assign(fButtons.size(), 0);

    fPane = new BPrivate::AlertPane(this, fText.c_str(), fButtons, width, type);
    BRect bounds = fPane->Bounds();
    ResizeTo(bounds.Width(), bounds.Height());
    AddChild(fPane);
    fPane->MakeFocus(true);

    BRect screen = BScreen(B_MAIN_SCREEN_ID).Frame();
    MoveTo(std::floor((screen.Width() - bounds.Width()) / 2),
           std::floor((screen.Height() - bounds.Height()) / 2));
}

BAlert::~BAlert()
{
    // Closed without a choice (the application quitting): Go must not wait forever.
    fAnswer->Give(-1);
}

int32 BAlert::Go()
{
    if (IsLooperThread())
        debugger("Programmer Error: BAlert::Go called from the alert's own thread");
    // From Show on the alert may close and delete itself at any moment; only the shared
    // answer is used afterwards.
    std::shared_ptr<BPrivate::AlertAnswer> answer = fAnswer;
    // A window that waits here cannot draw until the answer comes, so what it has changed
    // so far goes on screen now: that is the frame it keeps showing meanwhile.
    if (auto* caller = dynamic_cast<BWindow*>(BPrivate::LooperRegistry::Current())) {
        if (caller != this)
            caller->UpdateIfNeeded();
    }
    Show();
    BPrivate::Desktop* desktop = BPrivate::Desktop::Current();
    // The wait counts as idle, so that a test can answer the alert; it starts under the
    // answer's mutex, so an answer given already is seen and one given later finds it.
    std::optional<BPrivate::BlockedWait> blocked;
    {
        std::lock_guard<std::mutex> lock(answer->mutex);
        if (!answer->done) {
            blocked.emplace();
            answer->waiter = &*blocked;
        }
    }
    if (be_app != nullptr && be_app->IsLooperThread() && desktop != nullptr) {
        // The main thread must keep the display going, or the alert would never appear.
        desktop->PumpUntil([&] { return answer->IsDone(); });
    } else {
        std::unique_lock<std::mutex> lock(answer->mutex);
        answer->changed.wait(lock, [&] { return answer->done; });
    }
    std::lock_guard<std::mutex> lock(answer->mutex);
    // Before the wait object goes: nobody may hand it back after that.
    answer->waiter = nullptr;
    return answer->index;
}

void BAlert::SetShortcut(int32 index, char key)
{
    if (index >= 0 && index < CountButtons())
        fShortcuts[index] = key;
}

char BAlert::Shortcut(int32 index) const
{
    if (index < 0 || index >= CountButtons())
        return 0;
    return fShortcuts[index];
}

void BAlert::ButtonChosen(int32 index)
{
    fAnswer->Give(index);
    Quit();
}
