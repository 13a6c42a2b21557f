// One game as it is played, apart from any window: the deal, the history, the clock, when each
// board cell was filled, the best times, the paused and given-up state, and the one function
// that applies a move (the rules, the move, the history, the clock and the win test).
#pragma once

#include "BestTimes.h"
#include "BoardShift.h"
#include "GameClock.h"
#include "Grid.h"
#include "Move.h"
#include "MoveHistory.h"
#include "PuzzleNumber.h"
#include "Statistics.h"

#include <OS.h>
#include <SupportDefs.h>

#include <functional>
#include <vector>

class PlaySession
{
public:
    using Now = std::function<bigtime_t()>;
    using Step = MoveHistory::Step;

    static constexpr int32 kHintSeconds = 30;

    // What a command changed: the moves carried out, in order, so that whoever shows the board
    // redraws their cells, and whether the last of them won the game.
    struct Change
    {
        std::vector<Move> moves;
        bool won = false;

        bool Happened() const { return !moves.empty(); }
    };

    // now gives the clock's time; tests hand in their own.
    explicit PlaySession(Now now = system_time);

    // A new game of the grids' size on a puzzle grid never dealt before: it is generated, the
    // board is emptied. The
    // session works on the two grids until the next Deal or Begin, so their owner keeps them
    // until then. After a win the won time stays on the clock until the new game's first move.
    // The deal's number is one rand() value drawn first; the puzzle is that number's deal.
    void Deal(Grid* board, Grid* puzzle);
    // The same with a number of the player's: the deal of that number.
    void Deal(Grid* board, Grid* puzzle, int32 number);
    // A game on the grids as they stand: the puzzle grid's tiles count as dealt. It has no
    // number (size 0) unless one is given.
    void Begin(Grid* board, Grid* puzzle, PuzzleNumber number = {});
    // The number of the game dealt last.
    PuzzleNumber Number() const { return fNumber; }

    // Whether the player may make the move now: play goes on, and the placement rules hold.
    bool Allows(const Move& move) const;
    // The player's move (a drop, a key), or several as one step of the history: all are carried
    // out or, when one is refused, none.
    Change Play(const Move& move);
    Change Play(const Step& step);
    Change Undo();
    Change Redo();
    // Every tile back as dealt, the history and the clock cleared; after Solve the same deal
    // is played again. True when it happened: then any cell may have changed.
    bool Restart();
    // Every placed tile one cell that way, as one step of the history, costing no time;
    // nothing when the row or column at that edge holds a tile or the board holds none.
    Change Shift(ShiftDirection direction);
    bool CanShift(ShiftDirection direction) const;
    // One step towards a solution for kHintSeconds; Change::won when it completes the board.
    // A hint that takes a tile back also puts the right tile into the first empty cell when
    // the board then allows it: both moves are one step (one undo) for one charge.
    Change Hint();
    // Gives the game up: the board is filled as a player could, with no win; play stops
    // until the next deal or a restart. A win on this deal after a restart counts for no
    // best time: the player has seen its solution.
    Change Solve();
    // True when the state changed; a game whose clock does not run cannot be paused.
    bool SetPaused(bool paused);
    // Windows over the game and the game window's own absence hold the clock.
    void Hold(GameClock::Hold hold, bool on);

    // What the Play menu offers now.
    bool CanUndo() const { return IsPlaying() && fHistory.CanUndo(); }
    bool CanRedo() const { return IsPlaying() && fHistory.CanRedo(); }
    bool CanRestart() const;
    bool CanHint() const;
    bool CanSolve() const { return IsPlaying(); }
    bool CanPause() const { return IsPlaying() && IsClockRunning(); }

    bool IsPaused() const { return fPaused; }
    bool GaveUp() const { return fGaveUp; }
    // Moves are taken: neither paused, given up nor won.
    bool IsPlaying() const { return !fPaused && !fGaveUp && !fWon; }

    // The clock: whole seconds, whether it ticks now, and whether it shows the time of the
    // game won before this deal (until this game's first move).
    int32 Seconds() const { return fClock.Seconds(fNow()); }
    bool IsClockTicking() const { return fClock.IsTicking(); }
    bool ShowsWonTime() const { return fShowsWonTime; }

    Statistics& Stats() { return fStats; }
    const Statistics& Stats() const { return fStats; }
    // The game is left for another or for good (a new deal does this itself, a quit must):
    // once its first move was made it counts as played and not won.
    void Abandon();

    BestTimes& Best() { return fBestTimes; }
    const BestTimes& Best() const { return fBestTimes; }
    // The size and place of the newest win among the best times (-1: none, or not among them).
    uint8 LatestBestSize() const { return fLatestBestSize; }
    int32 LatestBestRank() const { return fLatestBestRank; }

    // The occupied board cells, the latest placement first.
    std::vector<uint16> PlacedNewestFirst() const;

private:
    enum class Source
    {
        kPlayer,  // a drop, a key, or a hint, recorded as the player's own step
        kShift,   // every placed tile at once, recorded as one step
        kHistory, // undo and redo, which keep the history themselves
        kGivingUp // Solve: neither recorded nor tested for the win
    };

    bool MoveAllowed(const Move& move, Source source) const;
    Tile* TileAt(const Cell& cell) const;
    // The move alone, with the placement times; the caller has checked the rules.
    void Carry(const Move& move);
    // The moves in order, or none when one is refused; the history, the clock and the win
    // follow from the source.
    Change Apply(const Step& step, Source source);
    Change StepHistory(bool back);
    bool IsClockRunning() const { return fClock.IsStarted() && !fClock.IsStopped(); }
    void StartClock();
    void Win();

    Now fNow;
    Grid* fBoard = nullptr;
    Grid* fPuzzle = nullptr;
    PuzzleNumber fNumber;
    // The puzzle grid as dealt, for Restart.
    std::vector<Tile> fDealt;
    // When each board cell last received a tile (0: empty), for the hint's "most recent".
    std::vector<uint64> fPlacedAt;
    uint64 fPlacements = 0;
    MoveHistory fHistory;
    GameClock fClock;
    BestTimes fBestTimes;
    Statistics fStats;
    // This game's first move was made (it counts), and a hint was taken in it.
    bool fCounted = false;
    bool fHinted = false;
    uint8 fSize = 0;
    uint8 fLatestBestSize = 0;
    int32 fLatestBestRank = -1;
    bool fGaveUp = false;
    // Solve showed this deal's solution: a later win on it is no best time.
    bool fDealSolved = false;
    bool fPaused = false;
    bool fWon = false;
    bool fShowsWonTime = false;
};
