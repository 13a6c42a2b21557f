// The five best times of each grid size, with the dates they were made.
#pragma once

#include <SupportDefs.h>

#include <vector>

class BestTimes
{
public:
    static constexpr uint8 kMinSize = 3;
    static constexpr uint8 kMaxSize = 7;
    static constexpr size_t kKept = 5;

    struct Entry
    {
        int32 seconds;
        int64 date; // Unix time
        // A hint helped to make it.
        bool hinted = false;
    };

    // Fastest first; at most kKept.
    const std::vector<Entry>& Of(uint8 size) const;
    // Replaces a size's list, as read back: sorted, cut to kKept, negative times dropped.
    void Set(uint8 size, std::vector<Entry> entries);
    // Adds a win and returns its place in the list (0 is the best), or -1 when it is not
    // among the best. An equal time ranks after the ones already there.
    int32 Add(uint8 size, int32 seconds, int64 date, bool hinted = false);
    // Takes in the lists another copy of the game kept: per size the fastest kKept of both,
    // an entry in both (same time, same date) once. At an equal time ours rank first.
    void Merge(const BestTimes& other);

private:
    std::vector<Entry> fLists[kMaxSize - kMinSize + 1];
};
