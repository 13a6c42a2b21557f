// The small window of "Play Puzzle Number…": a field for a number such as "5-28061337".
#pragma once

#include <Messenger.h>
#include <Window.h>

class BTextControl;
class NoteView;

// Enter with a number in the right form posts M_DEAL_NUMBER ("size", "number") to the game
// and closes; anything else shows a line saying what form is expected and changes nothing.
// Escape closes it.
class PuzzleNumberWindow : public BWindow
{
public:
    // Centred over parentFrame.
    PuzzleNumberWindow(BRect parentFrame, BMessenger game);

    void MessageReceived(BMessage* message) override;

    // The line under the field: empty, or what is wrong with the text.
    const char* Note() const;

private:
    void Enter();

    BMessenger fGame;
    BTextControl* fField;
    NoteView* fNote;
};
