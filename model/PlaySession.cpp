// The play session: every change to the board goes through Apply.
#include "PlaySession.h"

#include "Hint.h"
#include "MoveRules.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

PlaySession::PlaySession(Now now) : fNow(std::move(now)) {}

namespace {

// Generating follows the links from the list order of a grid that was never shuffled.
bool InLinkOrder(const Grid& grid)
{
    const uint32 size = grid.fSize;
    for (uint32 i = 0; i < grid.fTiles.size(); i++) {
        const Tile* tile = grid.fTiles[i];
        if ((i % size != 0 && tile->leftNeighbor != grid.fTiles[i - 1]) ||
            (i >= size && tile->topNeighbor != grid.fTiles[i - size]))
            return false;
    }
    return true;
}

} // namespace

void PlaySession::Deal(Grid* board, Grid* puzzle)
{
    Deal(board, puzzle, int32(rand()));
}

void PlaySession::Deal(Grid* board, Grid* puzzle, int32 number)
{
    if (puzzle == nullptr || !InLinkOrder(*puzzle))
        debugger("Programmer Error: a deal needs a puzzle grid that was never dealt");
    GenerateNumberedPuzzle(puzzle, number);
    for (Tile* tile : board->fTiles)
        tile->MakeEmpty();
    Begin(board, puzzle, PuzzleNumber{uint8(puzzle->fSize), number});
}

void PlaySession::Begin(Grid* board, Grid* puzzle, PuzzleNumber number)
{
    if (board == nullptr || puzzle == nullptr || board->fSize != puzzle->fSize)
        debugger("Programmer Error: a game needs two grids of one size");
    Abandon();
    fHinted = false;
    fSize = uint8(board->fSize);
    fBoard = board;
    fPuzzle = puzzle;
    fNumber = number;
    fDealt.clear();
    for (Tile* tile : fPuzzle->fTiles)
        fDealt.push_back(*tile);
    fPlacedAt.assign(fBoard->fTiles.size(), 0);
    fHistory.Clear();
    fGaveUp = false;
    fDealSolved = false;
    fPaused = false;
    fClock.SetHold(GameClock::kPaused, false, fNow());
    // The time just won stays in sight over the next deal, but only over that one.
    fShowsWonTime = fWon;
    fWon = false;
    if (!fShowsWonTime)
        fClock.Reset();
}

Tile* PlaySession::TileAt(const Cell& cell) const
{
    if (fBoard == nullptr)
        debugger("Programmer Error: a move before the first deal");
    Grid* grid = cell.side == Cell::kBoard ? fBoard : fPuzzle;
    if (cell.index >= grid->fTiles.size())
        debugger("Programmer Error: Move names a cell off the board");
    return grid->fTiles[cell.index];
}

bool PlaySession::MoveAllowed(const Move& move, Source source) const
{
    if (fPaused || fWon || (fGaveUp && source != Source::kGivingUp))
        return false;
    Tile* from = TileAt(move.from);
    Tile* to = TileAt(move.to);
    if (source == Source::kPlayer || source == Source::kGivingUp)
        return MoveFollowsRules(*fBoard, from, to, move.to.side);
    // A shift, and a step replayed from the history, move tiles between neighbouring cells:
    // the tile leaves its own cell as it goes, so that cell is no neighbour to match. (A
    // replay passed the stricter test when it was first made.)
    Tile content(*from);
    from->MakeEmpty();
    const bool allowed = MoveFollowsRules(*fBoard, &content, to, move.to.side);
    *from = content;
    return allowed;
}

bool PlaySession::Allows(const Move& move) const
{
    return move.from != move.to && MoveAllowed(move, Source::kPlayer);
}

void PlaySession::Carry(const Move& move)
{
    Tile* tile = TileAt(move.from);
    *TileAt(move.to) = *tile;
    tile->MakeEmpty();
    if (move.from.side == Cell::kBoard)
        fPlacedAt[move.from.index] = 0;
    if (move.to.side == Cell::kBoard)
        fPlacedAt[move.to.index] = ++fPlacements;
}

PlaySession::Change PlaySession::Apply(const Step& step, Source source)
{
    Change change;
    for (const Move& move : step) {
        if (!MoveAllowed(move, source)) {
            // All or nothing: what this step moved so far goes back, the last move first.
            for (auto done = change.moves.rbegin(); done != change.moves.rend(); ++done)
                Carry(done->Reversed());
            return Change();
        }
        Carry(move);
        change.moves.push_back(move);
    }
    if (change.moves.empty())
        return change;

    if (source == Source::kPlayer || source == Source::kShift) {
        fHistory.Record(step);
        fCounted = true;
    }
    if (source != Source::kGivingUp)
        StartClock();
    const bool intoBoard = std::any_of(
        step.begin(), step.end(), [](const Move& move) { return move.to.side == Cell::kBoard; });
    if (intoBoard && source != Source::kGivingUp && fBoard->IsSolved()) {
        Win();
        change.won = true;
    }
    return change;
}

PlaySession::Change PlaySession::Play(const Move& move)
{
    if (move.from == move.to)
        return Change();
    return Apply(Step{move}, Source::kPlayer);
}

PlaySession::Change PlaySession::Play(const Step& step)
{
    return Apply(step, Source::kPlayer);
}

void PlaySession::StartClock()
{
    if (IsClockRunning())
        return;
    // The finished time of the last game gives way to this one's.
    fShowsWonTime = false;
    fClock.Reset();
    fClock.Start(fNow());
}

void PlaySession::Win()
{
    fClock.Stop(fNow());
    fWon = true;
    const uint8 size = uint8(fBoard->fSize);
    fLatestBestRank = fDealSolved ? -1
                                  : fBestTimes.Add(size, fClock.Seconds(fNow()),
                                                   int64(std::time(nullptr)), fHinted);
    fLatestBestSize = size;
    // A deal given up counted when it was; winning it afterwards is practice.
    if (!fDealSolved)
        fStats.AddWin(size, fClock.Seconds(fNow()), fHinted);
    fCounted = false;
}

void PlaySession::Abandon()
{
    // The size is the one kept from the deal: the grids may be gone already (a new game's
    // owner throws the old ones away before it deals anew).
    if (fCounted && !fWon && !fDealSolved)
        fStats.AddLoss(fSize);
    fCounted = false;
}

PlaySession::Change PlaySession::StepHistory(bool back)
{
    if (!IsPlaying() || !(back ? fHistory.CanUndo() : fHistory.CanRedo()))
        return Change();
    // The board is exactly as the step (or its undoing) left it, so stepping back or forward
    // always passes the rules.
    const Step step = back ? fHistory.Undo() : fHistory.Redo();
    Change change = Apply(step, Source::kHistory);
    if (!change.Happened())
        debugger(back ? "Programmer Error: Undo refused" : "Programmer Error: Redo refused");
    return change;
}

PlaySession::Change PlaySession::Undo()
{
    return StepHistory(true);
}

PlaySession::Change PlaySession::Redo()
{
    return StepHistory(false);
}

bool PlaySession::CanRestart() const
{
    if (fGaveUp)
        return !fPaused;
    // A finished time kept on the clock belongs to the last game, not to this board.
    return IsPlaying() && (fHistory.CanUndo() || fHistory.CanRedo() || IsClockRunning());
}

bool PlaySession::Restart()
{
    if (!CanRestart())
        return false;
    fGaveUp = false;
    for (Tile* tile : fBoard->fTiles)
        tile->MakeEmpty();
    for (size_t i = 0; i < fDealt.size(); i++)
        *fPuzzle->fTiles[i] = fDealt[i];
    fHistory.Clear();
    fPlacedAt.assign(fBoard->fTiles.size(), 0);
    fShowsWonTime = false;
    fClock.Reset();
    return true;
}

bool PlaySession::CanShift(ShiftDirection direction) const
{
    return IsPlaying() && fBoard != nullptr && !ShiftMoves(*fBoard, direction).empty();
}

PlaySession::Change PlaySession::Shift(ShiftDirection direction)
{
    if (!IsPlaying())
        return Change();
    const Step moves = ShiftMoves(*fBoard, direction);
    if (moves.empty())
        return Change();
    const std::vector<uint64> placedAt = fPlacedAt;
    Change change = Apply(moves, Source::kShift);
    if (!change.Happened())
        debugger("Programmer Error: a shift broke the rules");
    // The tiles keep their order of placement, for the hint's "latest placed".
    fPlacedAt.assign(fPlacedAt.size(), 0);
    for (const Move& move : moves)
        fPlacedAt[move.to.index] = placedAt[move.from.index];
    return change;
}

bool PlaySession::CanHint() const
{
    if (!IsPlaying())
        return false;
    return std::any_of(fBoard->fTiles.begin(), fBoard->fTiles.end(),
                       [](const Tile* tile) { return tile->IsEmpty(); });
}

PlaySession::Change PlaySession::Hint()
{
    Move move;
    if (!IsPlaying() || !FindHint(*fBoard, *fPuzzle, PlacedNewestFirst(), &move))
        return Change();
    Step step{move};
    if (move.to.side == Cell::kPuzzle) {
        // A take-back: what the next hint would do on the board it leaves, tried out and put
        // back as it was, placement times included.
        const std::vector<uint64> placedAt = fPlacedAt;
        const uint64 placements = fPlacements;
        Carry(move);
        Move next;
        if (FindHint(*fBoard, *fPuzzle, PlacedNewestFirst(), &next) && next.to.side == Cell::kBoard)
            step.push_back(next);
        Carry(move.Reversed());
        fPlacedAt = placedAt;
        fPlacements = placements;
    }
    fHinted = true;
    // The seconds count before the move, which may win the game.
    StartClock();
    fClock.AddSeconds(kHintSeconds);
    Change change = Apply(step, Source::kPlayer);
    if (!change.Happened())
        debugger("Programmer Error: Hint refused by the rules");
    return change;
}

PlaySession::Change PlaySession::Solve()
{
    if (!IsPlaying())
        return Change();
    // Given up: played and not won, whether a move was made or not; only once a deal.
    if (!fDealSolved)
        fStats.AddLoss(uint8(fBoard->fSize));
    fCounted = false;
    fGaveUp = true;
    fDealSolved = true;
    fClock.Stop(fNow());
    // Step by step as a player could: tiles in the way go back, then the rest go in.
    const size_t limit = 3 * fBoard->fTiles.size();
    Change change;
    Move move;
    for (size_t step = 0; FindHint(*fBoard, *fPuzzle, PlacedNewestFirst(), &move); step++) {
        if (step == limit || !Apply(Step{move}, Source::kGivingUp).Happened())
            debugger("Programmer Error: Solve does not end");
        change.moves.push_back(move);
    }
    return change;
}

bool PlaySession::SetPaused(bool paused)
{
    if (paused == fPaused || (paused && !CanPause()))
        return false;
    fPaused = paused;
    fClock.SetHold(GameClock::kPaused, paused, fNow());
    return true;
}

void PlaySession::Hold(GameClock::Hold hold, bool on)
{
    fClock.SetHold(hold, on, fNow());
}

std::vector<uint16> PlaySession::PlacedNewestFirst() const
{
    std::vector<uint16> cells;
    for (uint16 i = 0; i < fPlacedAt.size(); i++) {
        if (fPlacedAt[i] != 0)
            cells.push_back(i);
    }
    std::sort(cells.begin(), cells.end(),
              [this](uint16 a, uint16 b) { return fPlacedAt[a] > fPlacedAt[b]; });
    return cells;
}
