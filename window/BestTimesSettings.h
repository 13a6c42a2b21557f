// The best times in the settings message: "best3" ... "best7", int32 arrays of seconds, and
// "bestdate3" ... "bestdate7", int64 arrays of Unix times.
#pragma once

#include <SupportDefs.h>

class BestTimes;
class BMessage;

// Takes what the message holds; missing keys, other types and missing dates (0) are
// tolerated, so files of every age load.
void ReadBestTimes(const BMessage& settings, BestTimes* times);
// Replaces the keys with the lists; an empty list leaves no key behind.
void WriteBestTimes(const BestTimes& times, BMessage* settings);
// The save at quit: the settings with these best times merged into the ones the file holds
// by then, which another copy of the game may have saved meanwhile. The other keys are this
// copy's own.
status_t SaveSettingsWithBestTimes(const char* path, const BestTimes& times);
