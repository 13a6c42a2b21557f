// The game clock: stretches of running time between holds, banked as they end.
#include "GameClock.h"

void GameClock::Reset()
{
    fBanked = 0;
    fRunningSince = 0;
    fAdded = 0;
    fStarted = false;
    fStopped = false;
}

void GameClock::Start(bigtime_t now)
{
    if (fStarted)
        return;
    fStarted = true;
    fRunningSince = now;
}

void GameClock::Stop(bigtime_t now)
{
    if (!fStarted || fStopped)
        return;
    // Banked before fStopped is set, because Elapsed leaves out the current stretch once the clock
    // no longer ticks.
    fBanked = Elapsed(now);
    fStopped = true;
}

void GameClock::SetHold(Hold hold, bool on, bigtime_t now)
{
    const bool wasTicking = IsTicking();
    if (on)
        fHolds |= hold;
    else
        fHolds &= ~uint32(hold);
    // Only a change in ticking banks or starts a stretch, so a second overlapping hold, or one set
    // before Start or after Stop, leaves the times alone.
    if (wasTicking && !IsTicking())
        fBanked += now - fRunningSince;
    else if (!wasTicking && IsTicking())
        fRunningSince = now;
}

void GameClock::AddSeconds(int32 seconds)
{
    fAdded += seconds;
}

bigtime_t GameClock::Elapsed(bigtime_t now) const
{
    if (IsTicking())
        return fBanked + (now - fRunningSince);
    return fBanked;
}

int32 GameClock::Seconds(bigtime_t now) const
{
    // The division drops part seconds of running time: 1,999,999 microseconds with 10 added
    // seconds gives 11.
    return int32(Elapsed(now) / 1000000) + fAdded;
}
