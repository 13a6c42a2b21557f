// The shift's moves: the cells nearest the edge it goes to move first.
#include "BoardShift.h"

MoveHistory::Step ShiftMoves(const Grid& board, ShiftDirection direction)
{
    const int32 size = int32(board.fSize);
    const bool vertical = direction == ShiftDirection::kUp || direction == ShiftDirection::kDown;
    const bool towardsEnd =
        direction == ShiftDirection::kDown || direction == ShiftDirection::kRight;
    auto index = [&](int32 line, int32 along) {
        return vertical ? along * size + line : line * size + along;
    };
    // The edge the tiles go towards must be free, or the outermost of them would fall off.
    const int32 edge = towardsEnd ? size - 1 : 0;
    bool anyTile = false;
    for (int32 line = 0; line < size; line++) {
        if (!board.fTiles[size_t(index(line, edge))]->IsEmpty())
            return {};
        for (int32 along = 0; along < size; along++)
            anyTile = anyTile || !board.fTiles[size_t(index(line, along))]->IsEmpty();
    }
    if (!anyTile)
        return {};
    MoveHistory::Step moves;
    const int32 step = towardsEnd ? 1 : -1;
    // The cells nearest the edge first, a whole line of them at a time: each tile then meets
    // only its own neighbours, already moved, or empty cells.
    for (int32 along = edge - step; along >= 0 && along < size; along -= step) {
        for (int32 line = 0; line < size; line++) {
            const int32 from = index(line, along);
            if (board.fTiles[size_t(from)]->IsEmpty())
                continue;
            moves.push_back(Move{Cell{Cell::kBoard, uint16(from)},
                                 Cell{Cell::kBoard, uint16(index(line, along + step))}});
        }
    }
    return moves;
}
