// BAlert: building the alert window, centring it, and waiting in Go for the chosen button.
#include <Alert.h>

#include <AlertPane.h>
#include <InterfaceDefs.h>
#include <LooperRegistry.h>
#include <OS.h>
#include <Reply.h>
#include <Screen.h>

#include <cmath>

BAlert::BAlert(const char* title, const char* text, const char* button0, const char* button1,
               const char* button2, button_width width, alert_type type)
    : BWindow(BRect(0, 0, BPrivate::AlertPane::kWidth - 1, 99), title ? title : "",
              B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL,
              B_NOT_RESIZABLE | B_NOT_ZOOMABLE | B_NOT_MINIMIZABLE),
      fText(text ? text : ""), fAnswer(std::make_shared<BPrivate::Reply>(-1))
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

void BAlert::SetBoldRun(int32 offset, int32 length)
{
    fPane->SetBoldRun(offset, length);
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
    std::shared_ptr<BPrivate::Reply> answer = fAnswer;
    // A window that waits here cannot draw until the answer comes, so what it has changed
    // so far goes on screen now: that is the frame it keeps showing meanwhile.
    if (auto* caller = dynamic_cast<BWindow*>(BPrivate::LooperRegistry::Current())) {
        if (caller != this)
            caller->UpdateIfNeeded();
    }
    Show();
    return answer->Await();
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
