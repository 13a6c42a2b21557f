// The keyboard's cursor and carry, drawn by the tile views they stand on.
#include "KeyboardPlay.h"

#include "KeyMessage.h"

#include <Tile.h>
#include <TileView.h>

#include <Bitmap.h>
#include <InterfaceDefs.h>

#include <algorithm>
#include <iterator>

namespace {
// The arrows and the way each steps the cursor.
constexpr struct
{
    uint8 key;
    BoardCursor::Direction direction;
} kArrows[] = {{B_LEFT_ARROW, BoardCursor::kLeft},
               {B_RIGHT_ARROW, BoardCursor::kRight},
               {B_UP_ARROW, BoardCursor::kUp},
               {B_DOWN_ARROW, BoardCursor::kDown}};
} // namespace

KeyboardPlay::KeyboardPlay(Board board) : fBoard(std::move(board)) {}

KeyboardPlay::~KeyboardPlay() = default;

void KeyboardPlay::NewBoard(uint8 size)
{
    fCursor = BoardCursor(size);
    fFrom.reset();
    fPicture.reset();
    Mark();
}

bool KeyboardPlay::KeyDown(const BMessage* message)
{
    const uint8 key = SingleByteKey(message);
    // Chords belong to the menus' shortcuts.
    if (key == 0 || IsChord(message))
        return false;

    switch (key) {
    case B_SPACE:
    case B_ENTER:
        // Nothing is picked up under a cursor the player cannot see.
        if (fShown)
            PickUpOrPutDown();
        return true;
    case B_ESCAPE:
        if (!IsCarrying())
            return false;
        Cancel();
        return true;
    default:
        break;
    }

    const auto arrow = std::find_if(std::begin(kArrows), std::end(kArrows),
                                    [key](const auto& entry) { return entry.key == key; });
    if (arrow == std::end(kArrows))
        return false;
    Unmark();
    // The first arrow only shows where the cursor stands.
    if (fShown)
        fCursor.Step(arrow->direction);
    fShown = true;
    Mark();
    return true;
}

void KeyboardPlay::MouseClicked()
{
    Unmark();
    fFrom.reset();
    fPicture.reset();
    fShown = false;
}

void KeyboardPlay::Cancel()
{
    if (!IsCarrying())
        return;
    Unmark();
    fFrom.reset();
    fPicture.reset();
    Mark();
}

void KeyboardPlay::PickUpOrPutDown()
{
    const Cell here = fCursor.At();
    if (!IsCarrying()) {
        TileView* view = fBoard.viewAt(here);
        if (view->GetTile() == nullptr || view->GetTile()->IsEmpty())
            return;
        Unmark();
        fFrom = here;
        fPicture.reset(view->MakePicture());
        Mark();
        return;
    }
    // Down where it came from: as if it never left.
    if (*fFrom == here) {
        Cancel();
        return;
    }
    // A refused put-down changes nothing, and the tile stays in hand. A move that is carried
    // out ends the carry through Cancel (every move does) and may deal a new board.
    if (fBoard.carryOut(Move{*fFrom, here}))
        Mark();
}

void KeyboardPlay::Unmark()
{
    if (!fShown)
        return;
    TileView* here = fBoard.viewAt(fCursor.At());
    here->SetCursorShown(false);
    here->SetCarried(nullptr);
    here->SetDropMark(DropMark::kNone);
    if (fFrom)
        fBoard.viewAt(*fFrom)->SetLifted(false);
}

void KeyboardPlay::Mark()
{
    if (!fShown)
        return;
    const Cell at = fCursor.At();
    TileView* here = fBoard.viewAt(at);
    here->SetCursorShown(true);
    if (!fFrom)
        return;
    fBoard.viewAt(*fFrom)->SetLifted(true);
    here->SetCarried(fPicture.get());
    here->SetDropMark(fBoard.judge(Move{*fFrom, at}));
}
