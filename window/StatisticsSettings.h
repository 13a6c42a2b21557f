// The statistics in the settings message: "stats3" ... "stats7", int32 arrays of played, won,
// streak, best streak, wins without hints, seconds of all wins and the best win's seconds.
#pragma once

#include <SupportDefs.h>

class BMessage;
class Statistics;

// Takes what the message holds; a missing key, another type or a short array leaves that
// size's record (or its last values) at zero, so files of every age load.
void ReadStatistics(const BMessage& settings, Statistics* stats);
void WriteStatistics(const Statistics& stats, BMessage* settings);
// The statistics to save over what the file holds now: the file's counts plus this copy's
// games since it read them (atLoad); after a reset in this copy, its own counts alone.
void MergeStatistics(const BMessage& stored, const Statistics& mine, const Statistics& atLoad,
                     bool reset, BMessage* settings);
