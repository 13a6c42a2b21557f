// PuzzleNumberWindow: reading the number and handing it to the game.
#include "PuzzleNumberWindow.h"

#include "KeyMessage.h"
#include "NoteView.h"

#include <GameMessages.h>
#include <PuzzleNumber.h>

#include <AppDefs.h>
#include <Catalog.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <TextControl.h>

namespace {
constexpr uint32 kEnter = FourCC("pzen");
constexpr float kWidth = 440;
// Room for the field and two lines of the note under it.
constexpr float kHeight = 88;

BRect Centred(BRect parent)
{
    float left = parent.left + (parent.Width() - kWidth) / 2;
    float top = parent.top + (parent.Height() - kHeight) / 2;
    return BRect(left, top, left + kWidth, top + kHeight);
}
} // namespace

PuzzleNumberWindow::PuzzleNumberWindow(BRect parentFrame, BMessenger game)
    // TRANSLATORS: the title of the window that asks for a puzzle number.
    : BWindow(Centred(parentFrame), _("Play Puzzle Number"), B_MODAL_WINDOW_LOOK,
              B_MODAL_APP_WINDOW_FEEL, B_NOT_RESIZABLE),
      fGame(game)
{
    BView* pane = new BView(Bounds(), "pane", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    pane->SetViewColor(238, 238, 238);
    AddChild(pane);
    // TRANSLATORS: the label before the field where the number is typed.
    fField = new BTextControl(BRect(12, 12, kWidth - 12, 35), "number", _("Puzzle number:"), "",
                              new BMessage(kEnter));
    pane->AddChild(fField);
    fNote = new NoteView(BRect(12, 44, kWidth - 12, kHeight - 8));
    pane->AddChild(fNote);
    fField->MakeFocus(true);
}

const char* PuzzleNumberWindow::Note() const
{
    return fNote->Text();
}

void PuzzleNumberWindow::MessageReceived(BMessage* message)
{
    if (message->what == kEnter)
        Enter();
    else if (message->what == B_KEY_DOWN && SingleByteKey(message) == B_ESCAPE)
        Quit();
    else
        BWindow::MessageReceived(message);
}

void PuzzleNumberWindow::Enter()
{
    PuzzleNumber number;
    if (!PuzzleNumber::Parse(fField->Text(), &number)) {
        // TRANSLATORS: shown when the text typed is not a puzzle number; keep 5-28061337 as
        // it is (numbers are typed in this form in every language).
        fNote->SetText(_("Type a number such as 5-28061337: the size (3 to 7), a dash, the "
                         "number."));
        return;
    }
    BMessage deal(M_DEAL_NUMBER);
    deal.AddInt8("size", int8(number.size));
    deal.AddInt32("number", number.number);
    fGame.SendMessage(&deal);
    Quit();
}
