// The clock view: its text, its timer and its drawing in the menu bar's colours.
#include "ClockView.h"

#include <Font.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <MessageRunner.h>
#include <Messenger.h>

#include <cstdio>

// Shows a time in seconds as text and keeps it current. SetRunning starts or drops a timer whose
// ticks arrive in MessageReceived and lead to Refresh, which asks the source functions and redraws
// only on a change. SetSource does not refresh by itself, so a new source shows at the next tick
// or Refresh call.
ClockView::ClockView(BRect frame)
    : BView(frame, "clock", B_FOLLOW_RIGHT | B_FOLLOW_TOP, B_WILL_DRAW), fText(Format(0))
{
    SetViewColor(ui_color(B_MENU_BACKGROUND_COLOR));
    BFont font(be_plain_font);
    font.SetSize(12);
    SetFont(&font, B_FONT_ALL);
}

ClockView::~ClockView() = default;

void ClockView::SetSource(std::function<int32()> seconds, std::function<bool()> finished)
{
    fSeconds = std::move(seconds);
    fFinished = std::move(finished);
}

void ClockView::SetRunning(bool running)
{
    // Starting again while running would replace the runner and put off the next tick.
    if (running == IsRunning())
        return;
    if (!running) {
        fRunner.reset();
        return;
    }
    BMessage tick(kTick);
    fRunner = std::make_unique<BMessageRunner>(BMessenger(this), &tick, 1000000);
    // Dropping a runner that failed keeps IsRunning truthful and lets a later call try again.
    if (fRunner->InitCheck() != B_OK)
        fRunner.reset();
}

void ClockView::Refresh()
{
    std::string text = Format(fSeconds ? fSeconds() : 0);
    if (fFinished && fFinished())
        text += kFinishedMark;
    if (text == fText)
        return;
    fText = std::move(text);
    Invalidate();
}

void ClockView::Draw(BRect)
{
    // The old text is painted over first, since alpha drawing would leave it showing under the new
    // one.
    SetHighColor(ViewColor());
    FillRect(Bounds(), B_SOLID_HIGH);
    font_height height;
    GetFontHeight(&height);
    const float width = StringWidth(fText.c_str());
    SetHighColor(ui_color(B_MENU_ITEM_TEXT_COLOR));
    SetDrawingMode(B_OP_ALPHA);
    // Right-aligned, so the digits do not wander as the text grows.
    DrawString(fText.c_str(), BPoint(Bounds().right - 6 - width,
                                     (Bounds().Height() + height.ascent - height.descent) / 2));
    SetDrawingMode(B_OP_COPY);
}

void ClockView::MessageReceived(BMessage* message)
{
    if (message->what == kTick) {
        Refresh();
        return;
    }
    BView::MessageReceived(message);
}

void ClockView::DetachedFromWindow()
{
    // A runner outliving the window would post to a view that is gone.
    SetRunning(false);
}

std::string ClockView::Format(int32 seconds)
{
    if (seconds < 0)
        seconds = 0;
    // The largest int32 gives 35791394:07, 11 characters and the ending zero, so 16 bytes are
    // enough.
    char text[16];
    std::snprintf(text, sizeof(text), "%d:%02d", int(seconds / 60), int(seconds % 60));
    return text;
}
