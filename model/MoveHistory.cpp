// The undo and redo lists of the moves of one game.
#include "MoveHistory.h"

#include <OS.h>

namespace {

// Moves the newest move of one list onto the other; stops with emptyError if there is none.
Move Shift(std::vector<Move>* from, std::vector<Move>* to, const char* emptyError)
{
    if (from->empty())
        debugger(emptyError);
    const Move move = from->back();
    from->pop_back();
    to->push_back(move);
    return move;
}

} // namespace

void MoveHistory::Record(const Move& move)
{
    fDone.push_back(move);
    fUndone.clear();
}

void MoveHistory::Clear()
{
    fDone.clear();
    fUndone.clear();
}

Move MoveHistory::Undo()
{
    return Shift(&fDone, &fUndone, "Programmer Error: Undo with nothing to undo").Reversed();
}

Move MoveHistory::Redo()
{
    return Shift(&fUndone, &fDone, "Programmer Error: Redo with nothing to redo");
}
