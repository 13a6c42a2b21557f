// The best times in the settings message: "best3" ... "best7", int32 arrays of seconds, and
// "bestdate3" ... "bestdate7", int64 arrays of Unix times.
#pragma once

class BestTimes;
class BMessage;

// Takes what the message holds; missing keys, other types and missing dates (0) are
// tolerated, so files of every age load.
void ReadBestTimes(const BMessage& settings, BestTimes* times);
// Replaces the keys with the lists; an empty list leaves no key behind.
void WriteBestTimes(const BestTimes& times, BMessage* settings);
