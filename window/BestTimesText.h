// The text of the Best Times alert.
#pragma once

#include <BestTimes.h>

#include <string>

struct BestTimesText
{
    std::string text;
    // The bytes of the entry the latest win added (length 0 when there is none).
    int32 boldOffset = 0;
    int32 boldLength = 0;
};

// The difficulty of a grid size (3 to 7) as its menu item names it, translated.
const char* DifficultyName(uint8 size);

// Each difficulty with its five best times and their dates, fastest first; the entry at
// latestRank of latestSize is the one to show in bold.
BestTimesText FormatBestTimes(const BestTimes& times, uint8 latestSize, int32 latestRank);
