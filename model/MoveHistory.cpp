// The undo and redo lists of the steps of one game.
#include "MoveHistory.h"

#include <OS.h>

#include <algorithm>

namespace {

using Step = MoveHistory::Step;

// Moves the newest step of one list onto the other; stops with emptyError if there is none.
Step Shift(std::vector<Step>* from, std::vector<Step>* to, const char* emptyError)
{
    if (from->empty())
        debugger(emptyError);
    Step step = std::move(from->back());
    from->pop_back();
    to->push_back(step);
    return step;
}

} // namespace

void MoveHistory::Record(Step step)
{
    if (step.empty())
        debugger("Programmer Error: an empty step recorded");
    fDone.push_back(std::move(step));
    fUndone.clear();
}

void MoveHistory::Clear()
{
    fDone.clear();
    fUndone.clear();
}

MoveHistory::Step MoveHistory::Undo()
{
    Step step = Shift(&fDone, &fUndone, "Programmer Error: Undo with nothing to undo");
    std::reverse(step.begin(), step.end());
    for (Move& move : step)
        move = move.Reversed();
    return step;
}

MoveHistory::Step MoveHistory::Redo()
{
    return Shift(&fUndone, &fDone, "Programmer Error: Redo with nothing to redo");
}
