// The time of one game: from its first move to the win, standing still while held, plus the
// seconds that hints add.
#pragma once

#include <SupportDefs.h>

class GameClock
{
public:
    // What holds the clock; several may hold it at once.
    enum Hold : uint32
    {
        kPaused = 1,  // the player paused
        kAlert = 2,   // the help alert is open
        kPicture = 4, // a picture window is open
        kHidden = 8,  // the game window is minimised or hidden
    };

    // Back to 0:00, not running, holds kept (they belong to the window, not to a game).
    void Reset();
    // The first move: the clock runs from now unless held. Again later: nothing.
    void Start(bigtime_t now);
    // The win or giving up: the time stands at what it is now, until Reset.
    void Stop(bigtime_t now);
    void SetHold(Hold hold, bool on, bigtime_t now);
    void AddSeconds(int32 seconds);

    bool IsStarted() const { return fStarted; }
    bool IsStopped() const { return fStopped; }
    // Started, not stopped, and held by nothing.
    bool IsTicking() const { return fStarted && !fStopped && fHolds == 0; }
    bool IsHeld(Hold hold) const { return (fHolds & hold) != 0; }

    // Whole seconds of play at now, the added seconds included.
    int32 Seconds(bigtime_t now) const;

private:
    bigtime_t Elapsed(bigtime_t now) const;

    bigtime_t fBanked = 0; // time run before the current stretch
    bigtime_t fRunningSince = 0;
    int32 fAdded = 0;
    uint32 fHolds = 0;
    bool fStarted = false;
    bool fStopped = false;
};
