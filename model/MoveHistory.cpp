// The undo and redo lists of the moves of one game.
#include "MoveHistory.h"

#include <OS.h>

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
    if (fDone.empty())
        debugger("Programmer Error: Undo with nothing to undo");
    Move move = fDone.back();
    fDone.pop_back();
    fUndone.push_back(move);
    return move.Reversed();
}

Move MoveHistory::Redo()
{
    if (fUndone.empty())
        debugger("Programmer Error: Redo with nothing to redo");
    Move move = fUndone.back();
    fUndone.pop_back();
    fDone.push_back(move);
    return move;
}
