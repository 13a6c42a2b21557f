// The solver: a search cell by cell in rings around the first corner over the kinds of loose
// tiles, each candidate already fitting its left and upper neighbours.
#include "Solver.h"

#include <OS.h>

#include <algorithm>
#include <cstring>

// Along a row a tile meets the right digit of its left neighbour and the bottom digit of the
// one above it; down a column the bottom digit of the one above and the right digit of its
// left neighbour.
constexpr Solver::Chain Solver::kAlongRow = {false,         &Face::left,  &Face::top,
                                             &Face::bottom, &Face::right, &Solver::fRights};
constexpr Solver::Chain Solver::kDownColumn = {true,         &Face::top,    &Face::left,
                                               &Face::right, &Face::bottom, &Solver::fBottoms};

Solver::Solver(Grid& board, Grid& puzzle) : fSize(board.fSize)
{
    if (puzzle.fSize != board.fSize)
        debugger("Programmer Error: Solver given grids of two sizes");
    const uint16 count = uint16(fSize * fSize);
    for (uint16 i = 0; i < count; i++) {
        fRowOf[i] = uint8(i / fSize);
        fColumnOf[i] = uint8(i % fSize);
    }
    fCells.reserve(count);
    for (uint16 i = 0; i < count; i++)
        fCells.push_back(FaceOf(board.TileAt(i)));
    for (uint16 i = 0; i < count; i++) {
        const Tile* tile = puzzle.TileAt(i);
        if (tile->IsEmpty())
            continue;
        fLoose.push_back(FaceOf(tile));
        fLooseSources.push_back(Cell{Cell::kPuzzle, i});
    }
}

Solver::Face Solver::FaceOf(const Tile* tile)
{
    if (tile->IsEmpty())
        return Face{kNone, kNone, kNone, kNone};
    return Face{tile->left, tile->top, tile->right, tile->bottom};
}

void Solver::Lift(uint16 boardCell)
{
    if (boardCell >= fCells.size() || fCells[boardCell].IsEmpty())
        debugger("Programmer Error: Solver lifting from an empty cell");
    fLoose.push_back(fCells[boardCell]);
    fLooseSources.push_back(Cell{Cell::kBoard, boardCell});
    fCells[boardCell] = Face{kNone, kNone, kNone, kNone};
}

bool Solver::StandingTilesAgree() const
{
    for (uint32 i = 0; i < fCells.size(); i++) {
        const Face& face = fCells[i];
        if (face.IsEmpty())
            continue;
        if (i % fSize + 1 < fSize && !fCells[i + 1].IsEmpty() && fCells[i + 1].left != face.right)
            return false;
        if (i + fSize < fCells.size() && !fCells[i + fSize].IsEmpty() &&
            fCells[i + fSize].top != face.bottom)
            return false;
    }
    return true;
}

void Solver::BuildKinds()
{
    fKinds.clear();
    for (auto& row : fCandidates) {
        for (auto& list : row)
            list.clear();
    }
    for (size_t i = 0; i < fLoose.size(); i++) {
        const Face& face = fLoose[i];
        auto same = std::find_if(fKinds.begin(), fKinds.end(), [&face](const Kind& kind) {
            return kind.face.left == face.left && kind.face.top == face.top &&
                   kind.face.right == face.right && kind.face.bottom == face.bottom;
        });
        if (same != fKinds.end()) {
            same->count++;
            same->sources.push_back(fLooseSources[i]);
            continue;
        }
        fKinds.push_back(Kind{face, 1, {fLooseSources[i]}});
    }
    for (int32 k = 0; k < int32(fKinds.size()); k++) {
        const Face& face = fKinds[size_t(k)].face;
        fCandidates[face.left][face.top].push_back(k);
        fCandidates[face.left][kAny].push_back(k);
        fCandidates[kAny][face.top].push_back(k);
        fCandidates[kAny][kAny].push_back(k);
    }
}

bool Solver::Solve(std::vector<Move>* placements)
{
    if (!StandingTilesAgree())
        return false;
    fWork = fCells;
    fOpen.clear();
    for (uint16 i = 0; i < fWork.size(); i++) {
        if (fWork[i].IsEmpty())
            fOpen.push_back(i);
    }
    std::sort(fOpen.begin(), fOpen.end(),
              [this](uint16 a, uint16 b) { return RingRank(a) < RingRank(b); });
    if (fOpen.size() > fLoose.size())
        return false;
    BuildKinds();

    std::fill(std::begin(fHaveTop), std::end(fHaveTop), 0);
    std::fill(std::begin(fNeedTop), std::end(fNeedTop), 0);
    std::fill(std::begin(fHaveLeft), std::end(fHaveLeft), 0);
    std::fill(std::begin(fNeedLeft), std::end(fNeedLeft), 0);
    std::fill(std::begin(fHaveBottom), std::end(fHaveBottom), 0);
    std::fill(std::begin(fHaveRight), std::end(fHaveRight), 0);
    // The look-ahead's tables, filled again below.
    std::memset(fRightCount, 0, sizeof(fRightCount));
    std::memset(fRights, 0, sizeof(fRights));
    std::memset(fBottomCount, 0, sizeof(fBottomCount));
    std::memset(fBottoms, 0, sizeof(fBottoms));
    std::memset(fLooseCount, 0, sizeof(fLooseCount));
    std::memset(fTopsByLeft, 0, sizeof(fTopsByLeft));
    for (const Face& face : fLoose) {
        fHaveTop[face.top]++;
        fHaveLeft[face.left]++;
        fHaveBottom[face.bottom]++;
        fHaveRight[face.right]++;
    }
    // The look-ahead's sets count kinds: a kind leaves them with its last tile.
    for (const Kind& kind : fKinds)
        CountKind(kind.face, 1);
    for (uint16 cell : fOpen) {
        if (cell >= fSize && !fWork[cell - fSize].IsEmpty())
            fNeedTop[fWork[cell - fSize].bottom]++;
        if (fColumnOf[cell] != 0 && !fWork[cell - 1].IsEmpty())
            fNeedLeft[fWork[cell - 1].right]++;
    }
    for (int digit = 0; digit < 10; digit++) {
        if (fNeedTop[digit] > fHaveTop[digit] || fNeedLeft[digit] > fHaveLeft[digit])
            return false;
    }

    fBalanced = fOpen.size() == fLoose.size();
    std::fill(std::begin(fBalanceDown), std::end(fBalanceDown), 0);
    std::fill(std::begin(fBalanceAcross), std::end(fBalanceAcross), 0);
    fOpenInRow[0] = fOpenInRow[1] = fOpenInColumn[0] = fOpenInColumn[1] = 0;
    for (const Face& face : fLoose) {
        fBalanceDown[face.top]++;
        fBalanceDown[face.bottom]--;
        fBalanceAcross[face.left]++;
        fBalanceAcross[face.right]--;
    }
    for (int digit = 0; digit < 10; digit++) {
        fBalanceDown[digit] -= fNeedTop[digit];
        fBalanceAcross[digit] -= fNeedLeft[digit];
    }
    for (uint16 cell : fOpen) {
        const uint32 row = fRowOf[cell];
        const uint32 column = fColumnOf[cell];
        if (row + 1 < fSize && !fWork[cell + fSize].IsEmpty())
            fBalanceDown[fWork[cell + fSize].top]++;
        if (column + 1 < fSize && !fWork[cell + 1].IsEmpty())
            fBalanceAcross[fWork[cell + 1].left]++;
        // A one-cell grid's cell is in the first and the last row at once.
        fOpenInRow[0] += row == 0;
        fOpenInRow[1] += row + 1 == fSize;
        fOpenInColumn[0] += column == 0;
        fOpenInColumn[1] += column + 1 == fSize;
    }
    std::fill(std::begin(fOver), std::end(fOver), 0);
    for (int digit = 0; digit < 10; digit++) {
        fOver[kTopsOver] += std::max(fBalanceDown[digit], 0);
        fOver[kBottomsOver] += std::max(-fBalanceDown[digit], 0);
        fOver[kLeftsOver] += std::max(fBalanceAcross[digit], 0);
        fOver[kRightsOver] += std::max(-fBalanceAcross[digit], 0);
    }
    if (fBalanced && !BordersCanBalance())
        return false;

    fChosen.assign(fWork.size(), -1);
    if (!Search(0))
        return false;
    if (placements != nullptr) {
        placements->clear();
        std::vector<size_t> used(fKinds.size(), 0);
        // The search's order is its own; the moves go in reading order.
        for (uint16 cell = 0; cell < fCells.size(); cell++) {
            if (!fCells[cell].IsEmpty())
                continue;
            const size_t kind = size_t(fChosen[cell]);
            const Cell from = fKinds[kind].sources[used[kind]++];
            placements->push_back(Move{from, Cell{Cell::kBoard, cell}});
        }
    }
    return true;
}

bool Solver::Search(size_t step)
{
    if (step == fOpen.size())
        return true;
    const uint16 cell = fOpen[step];
    const uint32 column = fColumnOf[cell];
    const uint32 row = fRowOf[cell];
    if (column > row && (step == 0 || fColumnOf[fOpen[step - 1]] < column)) {
        // The first open cell of a ring's column: row k below it depends only on the rings
        // inside, so its chain is worked out once here. The tiles that the column then takes
        // only make the true reach smaller.
        fRingRowReach[column] = ReachFromStart<kAlongRow>(column, column - 1);
        if (fRingRowReach[column] == 0)
            return false;
    }
    const uint8 left = column != 0 ? fWork[cell - 1].right : kAny;
    const uint8 top = cell >= fSize ? fWork[cell - fSize].bottom : kAny;
    // A filled right or lower neighbour is one that stood there from the start (a placed
    // one would have needed this cell first); the candidate must meet it too.
    const Face* right =
        column + 1 < fSize && !fWork[cell + 1].IsEmpty() ? &fWork[cell + 1] : nullptr;
    const Face* below = cell + fSize < fWork.size() && !fWork[cell + fSize].IsEmpty()
                            ? &fWork[cell + fSize]
                            : nullptr;
    // On the border, tiles whose outer digit the balance still asks for go first: they are
    // the likely border tiles, and the order changes nothing but the time to a completion.
    const bool onBorder =
        cell < fSize || cell + fSize >= fWork.size() || column == 0 || column + 1 == fSize;
    int32 order[kMaxKinds];
    // Up to four odds of 1024 multiplied, on a one-cell board.
    int64 score[kMaxKinds];
    int32 count = 0;
    for (int32 kind : fCandidates[left][top]) {
        const Kind& candidate = fKinds[size_t(kind)];
        if (candidate.count == 0)
            continue;
        if (right != nullptr && right->left != candidate.face.right)
            continue;
        if (below != nullptr && below->top != candidate.face.bottom)
            continue;
        int64 value = 0;
        if (onBorder && fBalanced) {
            const Face& face = candidate.face;
            const int32 loose = int32(fOpen.size() - step);
            value = 1;
            if (cell < fSize)
                value *=
                    BorderOdds(fBalanceDown[face.top], fHaveTop[face.top], fOpenInRow[1], loose);
            if (cell + fSize >= fWork.size())
                value *= BorderOdds(-fBalanceDown[face.bottom], fHaveBottom[face.bottom],
                                    fOpenInRow[0], loose);
            if (column == 0)
                value *= BorderOdds(fBalanceAcross[face.left], fHaveLeft[face.left],
                                    fOpenInColumn[1], loose);
            if (column + 1 == fSize)
                value *= BorderOdds(-fBalanceAcross[face.right], fHaveRight[face.right],
                                    fOpenInColumn[0], loose);
        }
        // Insertion keeps equal scores in list order.
        int32 at = count++;
        while (at > 0 && score[at - 1] < value) {
            order[at] = order[at - 1];
            score[at] = score[at - 1];
            at--;
        }
        order[at] = kind;
        score[at] = value;
    }
    for (int32 i = 0; i < count; i++) {
        const int32 kind = order[i];
        // The look-ahead first, with the tile still counted as loose: weaker by that one
        // tile, but a dead end costs no bookkeeping.
        fWork[cell] = fKinds[size_t(kind)].face;
        const bool chained = LinesCanChain(cell);
        fWork[cell] = Face{kNone, kNone, kNone, kNone};
        if (!chained) {
            continue;
        }
        const bool placed = Place(cell, kind);
        if (placed && Search(step + 1)) {
            fChosen[cell] = kind;
            return true;
        }
        Unplace(cell, kind);
    }
    return false;
}

int32 Solver::BorderOdds(int32 surplus, int32 have, int32 openOpposite, int32 loose)
{
    if (have <= 0 || loose <= 0)
        return 1;
    // A digit's edges on this border are its surplus plus its edges of the other kind on the
    // opposite border, of which that border holds about its share of the loose tiles.
    const int32 unmatched = have - surplus;
    const int32 expected = have * loose - unmatched * (loose - openOpposite);
    return std::max(1, 1024 * std::min(expected, have * loose) / (have * loose));
}

bool Solver::Place(uint16 cell, int32 kind)
{
    Kind& placed = fKinds[size_t(kind)];
    const Face face = placed.face;
    placed.count--;
    if (placed.count == 0)
        CountKind(face, -1);
    fWork[cell] = face;
    fHaveTop[face.top]--;
    fHaveLeft[face.left]--;
    fHaveBottom[face.bottom]--;
    fHaveRight[face.right]--;
    if (cell >= fSize)
        fNeedTop[face.top]--;
    if (fColumnOf[cell] != 0)
        fNeedLeft[face.left]--;
    if (cell + fSize < fWork.size() && fWork[cell + fSize].IsEmpty())
        fNeedTop[face.bottom]++;
    if (fColumnOf[cell] + 1u < fSize && fWork[cell + 1].IsEmpty())
        fNeedLeft[face.right]++;
    const bool onBorder = MoveBorders(cell, face, 1);
    return fNeedTop[face.bottom] <= fHaveTop[face.bottom] &&
           fNeedTop[face.top] <= fHaveTop[face.top] &&
           fNeedLeft[face.right] <= fHaveLeft[face.right] &&
           fNeedLeft[face.left] <= fHaveLeft[face.left] &&
           (!fBalanced || !onBorder || BordersCanBalance());
}

bool Solver::MoveBorders(uint16 cell, const Face& face, int32 step)
{
    // Elsewhere a placement leaves both balances as they were (see the header).
    const uint32 row = fRowOf[cell];
    const uint32 column = fColumnOf[cell];
    MoveAxisBorders(row, face.top, face.bottom, step, fBalanceDown, &fOver[kTopsOver], fOpenInRow);
    MoveAxisBorders(column, face.left, face.right, step, fBalanceAcross, &fOver[kLeftsOver],
                    fOpenInColumn);
    return row == 0 || row + 1 == fSize || column == 0 || column + 1 == fSize;
}

inline void Solver::MoveAxisBorders(uint32 line, uint8 first, uint8 last, int32 step,
                                    int32* balance, int32* over, int32* open)
{
    if (line == 0) {
        Shift(&balance[first], -step, &over[0], &over[1]);
        open[0] -= step;
    }
    if (line + 1 == fSize) {
        Shift(&balance[last], step, &over[0], &over[1]);
        open[1] -= step;
    }
}

void Solver::Shift(int32* balance, int32 step, int32* positive, int32* negative)
{
    *positive -= std::max(*balance, 0);
    *negative -= std::max(-*balance, 0);
    *balance += step;
    *positive += std::max(*balance, 0);
    *negative += std::max(-*balance, 0);
}

bool Solver::BordersCanBalance() const
{
    return fOver[kTopsOver] <= fOpenInRow[0] && fOver[kBottomsOver] <= fOpenInRow[1] &&
           fOver[kLeftsOver] <= fOpenInColumn[0] && fOver[kRightsOver] <= fOpenInColumn[1];
}

void Solver::Unplace(uint16 cell, int32 kind)
{
    Kind& placed = fKinds[size_t(kind)];
    const Face face = placed.face;
    MoveBorders(cell, face, -1);
    if (fColumnOf[cell] + 1u < fSize && fWork[cell + 1].IsEmpty())
        fNeedLeft[face.right]--;
    if (cell + fSize < fWork.size() && fWork[cell + fSize].IsEmpty())
        fNeedTop[face.bottom]--;
    if (fColumnOf[cell] != 0)
        fNeedLeft[face.left]++;
    if (cell >= fSize)
        fNeedTop[face.top]++;
    fHaveLeft[face.left]++;
    fHaveTop[face.top]++;
    fHaveBottom[face.bottom]++;
    fHaveRight[face.right]++;
    fWork[cell] = Face{kNone, kNone, kNone, kNone};
    if (placed.count == 0)
        CountKind(face, 1);
    placed.count++;
}

template <const Solver::Chain& kChain>
uint16 Solver::Reach(uint16 cell, uint16 ins, bool anyIn, uint8 beside) const
{
    const Face& standing = fWork[cell];
    if (!standing.IsEmpty()) {
        const bool fits = (anyIn || (ins >> standing.*kChain.in & 1) != 0) &&
                          (beside == kAny || standing.*kChain.beside == beside);
        return fits ? uint16(1u << standing.*kChain.out) : 0;
    }
    const auto& offers = this->*kChain.offers;
    if (anyIn)
        return offers[kAny][beside];
    uint16 outs = 0;
    for (uint32 rest = ins; rest != 0; rest &= rest - 1)
        outs |= offers[__builtin_ctz(rest)][beside];
    return outs;
}

void Solver::CountKind(const Face& face, int32 step)
{
    // The look-ahead reads the right digits with the left one open and the bottom digits
    // with the top one open, never the other way round.
    auto count = [step](int32* counts, uint16* digits, uint8 digit) {
        counts[digit] += step;
        const uint16 bit = uint16(1u << digit);
        *digits = uint16((*digits & ~bit) | (counts[digit] != 0 ? bit : 0));
    };
    count(fRightCount[face.left][face.top], &fRights[face.left][face.top], face.right);
    count(fRightCount[kAny][face.top], &fRights[kAny][face.top], face.right);
    count(fBottomCount[face.top][face.left], &fBottoms[face.top][face.left], face.bottom);
    count(fBottomCount[kAny][face.left], &fBottoms[kAny][face.left], face.bottom);
    count(fLooseCount[face.left], &fTopsByLeft[face.left], face.top);
}

uint32 Solver::RingRank(uint16 cell) const
{
    // Ring k holds the cells of row k and column k up to the diagonal: first column k from
    // the top, then row k from the left, its corner last.
    const uint32 row = fRowOf[cell];
    const uint32 column = fColumnOf[cell];
    const uint32 ring = std::max(row, column);
    return ring * 2 * Grid::kMaxSize + (column > row ? row : Grid::kMaxSize + column);
}

template <const Solver::Chain& kChain>
inline uint16 Solver::ReachFromStart(uint32 line, uint32 last) const
{
    const uint32 along = kChain.down ? fSize : 1;
    const uint32 across = kChain.down ? 1 : fSize;
    uint16 outs = 0;
    for (uint32 i = 0; i <= last; i++) {
        const uint16 at = uint16(line * across + i * along);
        outs = Reach<kChain>(at, outs, i == 0, fWork[at - across].*kChain.besideMet);
        if (outs == 0)
            break;
    }
    return outs;
}

bool Solver::LinesCanChain(uint16 cell) const
{
    const uint32 row = fRowOf[cell];
    const uint32 column = fColumnOf[cell];
    if (column > row) {
        // In column k above the diagonal: the rest of the column down to row k - 1, beside
        // the known column k - 1, then row k beside the known row k - 1, and its corner.
        const uint32 k = column;
        uint16 bottoms = uint16(1u << fWork[cell].bottom);
        for (uint32 r = row + 1; r < k && bottoms != 0; r++) {
            const uint16 next = uint16(r * fSize + k);
            bottoms = Reach<kDownColumn>(next, bottoms, false, fWork[next - 1].right);
        }
        if (bottoms == 0)
            return false;
        // Column k + 1 beside the part of column k known now.
        if (k + 1 < fSize && ReachFromStart<kDownColumn>(k + 1, row) == 0)
            return false;
        const uint16 rights = fRingRowReach[k];
        const uint16 corner = uint16(k * fSize + k);
        if (!fWork[corner].IsEmpty()) {
            const Face& standing = fWork[corner];
            return (rights >> standing.left & 1) != 0 && (bottoms >> standing.top & 1) != 0;
        }
        for (uint32 rest = rights; rest != 0; rest &= rest - 1) {
            if ((fTopsByLeft[__builtin_ctz(rest)] & bottoms) != 0)
                return true;
        }
        return false;
    }
    // In row k: the rest of the row under the known row k - 1, then column k + 1 beside the
    // known column k (down to where column k is known).
    const uint32 k = row;
    uint16 rights = uint16(1u << fWork[cell].right);
    for (uint32 c = column + 1; c <= k && rights != 0; c++) {
        const uint16 next = uint16(k * fSize + c);
        rights = Reach<kAlongRow>(next, rights, false, k > 0 ? fWork[next - fSize].bottom : kAny);
    }
    if (rights == 0)
        return false;
    if (k + 1 >= fSize)
        return true;
    // Row k + 1 under the part of row k known now.
    if (ReachFromStart<kAlongRow>(k + 1, column) == 0)
        return false;
    if (column < k)
        return true; // column k + 1 beside column k was looked at in the column
    return ReachFromStart<kDownColumn>(k + 1, k) != 0;
}
