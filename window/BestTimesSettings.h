// The best times in the settings message: "best3" ... "best7", int32 arrays of seconds,
// "bestdate3" ... "bestdate7", int64 arrays of Unix times, and "besthint3" ... "besthint7",
// bool arrays: whether a hint helped.
#pragma once

#include <SupportDefs.h>

class BestTimes;
class BMessage;

// Takes what the message holds; missing keys, other types, missing dates (0) and missing
// hint marks (none) are tolerated, so files of every age load.
void ReadBestTimes(const BMessage& settings, BestTimes* times);
// Replaces the keys with the lists; an empty list leaves no key behind.
void WriteBestTimes(const BestTimes& times, BMessage* settings);
// The best times to save over what the file holds now (stored), which another copy of the
// game may have saved meanwhile: both lists merged, per size the five best.
void MergeBestTimes(const BMessage& stored, const BestTimes& mine, BMessage* settings);
