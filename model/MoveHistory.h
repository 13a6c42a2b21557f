// The steps of one game, for taking them back and putting them back again. A step is one or
// more moves that the player took as one (a drop, a hint that also takes a tile back).
#pragma once

#include "Move.h"

#include <vector>

class MoveHistory
{
public:
    using Step = std::vector<Move>;

    // A new step makes what was undone unreachable, so it clears the redo list.
    void Record(const Move& move) { Record(Step{move}); }
    void Record(Step step);
    void Clear();

    bool CanUndo() const { return !fDone.empty(); }
    bool CanRedo() const { return !fUndone.empty(); }
    // The moves to carry out, in order, to take the last step back (its moves reversed, the
    // last first); the step becomes the next to redo. Only when CanUndo().
    Step Undo();
    // The moves of the step to carry out again; it becomes the next to undo. Only when
    // CanRedo().
    Step Redo();

private:
    std::vector<Step> fDone;
    std::vector<Step> fUndone;
};
