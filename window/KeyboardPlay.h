// Play without a mouse: the cell cursor over both grids, picking a tile up, carrying it and
// putting it down through the window's one move path.
#pragma once

#include <BoardCursor.h>
#include <DropJudge.h>
#include <Move.h>

#include <SupportDefs.h>

#include <functional>
#include <memory>
#include <optional>

class BBitmap;
class BMessage;
class TileView;

class KeyboardPlay
{
public:
    // What the window lends: its views by cell, the frame a drop would earn, and the move.
    struct Board
    {
        std::function<TileView*(const Cell&)> viewAt;
        std::function<DropMark(const Move&)> judge;
        // True when the move was carried out.
        std::function<bool(const Move&)> carryOut;
    };

    explicit KeyboardPlay(Board board);
    ~KeyboardPlay();
    KeyboardPlay(const KeyboardPlay&) = delete;
    KeyboardPlay& operator=(const KeyboardPlay&) = delete;

    // A new board of that size, with new views: the old ones are gone and left alone. The
    // cursor starts again; a shown cursor stays shown.
    void NewBoard(uint8 size);
    // Arrows, Space, Enter and (while carrying) Escape; false for any other key.
    bool KeyDown(const BMessage* message);
    // A mouse click on the board: the carried tile goes back and the cursor hides.
    void MouseClicked();
    // The carried tile goes back where it lay, with nothing moved (a menu or window
    // opening, the board changing under it).
    void Cancel();

    bool IsCursorShown() const { return fShown; }
    bool IsCarrying() const { return fFrom.has_value(); }
    Cell CursorCell() const { return fCursor.At(); }

private:
    void PickUpOrPutDown();
    // Takes the marks off the views, or puts them on as the state now is.
    void Unmark();
    void Mark();

    Board fBoard;
    BoardCursor fCursor{3};
    bool fShown = false;
    std::optional<Cell> fFrom;
    std::unique_ptr<BBitmap> fPicture;
};
