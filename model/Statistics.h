// How the player is doing at each grid size: games played and won, winning streaks, winning
// times, and wins made without a hint.
#pragma once

#include <SupportDefs.h>

class Statistics
{
public:
    static constexpr uint8 kMinSize = 3;
    static constexpr uint8 kMaxSize = 7;

    struct Record
    {
        int32 played = 0;
        int32 won = 0;
        // Wins in a row up to the last game, and the longest such run.
        int32 streak = 0;
        int32 bestStreak = 0;
        int32 withoutHints = 0;
        // Of all wins together, and the fastest (0: no win yet).
        int32 totalSeconds = 0;
        int32 bestSeconds = 0;

        bool operator==(const Record&) const = default;
        // Whole percent of the games played that were won, rounded; 0 before any game.
        int32 WonPercent() const;
        // Whole seconds, rounded; 0 before any win.
        int32 AverageSeconds() const;
    };

    // Sizes outside kMinSize..kMaxSize have an empty record and take no games.
    const Record& Of(uint8 size) const;
    // As read back: negative counts become 0, and a record that contradicts itself (more won
    // than played, a streak longer than the wins) is cut to what it can hold.
    void Set(uint8 size, Record record);
    void AddWin(uint8 size, int32 seconds, bool hinted);
    // A game given up or left unfinished: played, not won, and the streak ends.
    void AddLoss(uint8 size);
    void Reset();

    // The record to save when another copy of the game may have saved its own games since this
    // copy read the file (at load): what the file holds now plus this copy's games since load.
    // Streaks are this copy's when it played since load, else the file's; bests the better.
    static Record Merged(const Record& stored, const Record& mine, const Record& atLoad);

private:
    Record fRecords[kMaxSize - kMinSize + 1];
};
