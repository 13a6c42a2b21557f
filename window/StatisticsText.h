// The text of the Statistics alert.
#pragma once

#include <Statistics.h>

#include <string>

// A block per difficulty: its games, wins and share won, wins without hints, the streaks and
// the winning times.
std::string FormatStatistics(const Statistics& stats);
