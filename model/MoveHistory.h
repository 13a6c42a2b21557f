// The moves of one game, for taking them back and putting them back again.
#pragma once

#include "Move.h"

#include <vector>

class MoveHistory
{
public:
    // A new move makes what was undone unreachable, so it clears the redo list.
    void Record(const Move& move);
    void Clear();

    bool CanUndo() const { return !fDone.empty(); }
    bool CanRedo() const { return !fUndone.empty(); }
    // The move to carry out to take the last one back (the last move reversed); it becomes
    // the next to redo. Only when CanUndo().
    Move Undo();
    // The move to carry out again; it becomes the next to undo. Only when CanRedo().
    Move Redo();

private:
    std::vector<Move> fDone;
    std::vector<Move> fUndone;
};
