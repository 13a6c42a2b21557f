// The placement rules of one move between the two grids.
#include "MoveRules.h"

bool MoveFollowsRules(Grid& board, Tile* tile, Tile* target, Cell::Side targetSide)
{
    if (tile->IsEmpty() || !target->IsEmpty())
        return false;
    return targetSide != Cell::kBoard || board.TryTile(tile, target);
}
