// The best-times lists: kept sorted, fastest first, five to a size.
#include "BestTimes.h"

#include <OS.h>

#include <algorithm>

// Keeps one list per grid size, found at size minus kMinSize. Add places a win by binary search,
// relying on the sorted order that Set establishes and Add preserves. Merge joins two lists and
// leaves the sorting and cutting to Set.
const std::vector<BestTimes::Entry>& BestTimes::Of(uint8 size) const
{
    if (size < kMinSize || size > kMaxSize)
        debugger("Programmer Error: Best times of a size without a game");
    return fLists[size - kMinSize];
}

void BestTimes::Set(uint8 size, std::vector<Entry> entries)
{
    if (size < kMinSize || size > kMaxSize)
        debugger("Programmer Error: Best times of a size without a game");
    entries.erase(std::remove_if(entries.begin(), entries.end(),
                                 [](const Entry& entry) { return entry.seconds < 0; }),
                  entries.end());
    // Stable, so equal times keep their incoming order; Merge relies on this to rank our entries
    // first. The cut must follow the sort, or it could drop faster times.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Entry& a, const Entry& b) { return a.seconds < b.seconds; });
    if (entries.size() > kKept)
        entries.resize(kKept);
    fLists[size - kMinSize] = std::move(entries);
}

int32 BestTimes::Add(uint8 size, int32 seconds, int64 date, bool hinted)
{
    if (size < kMinSize || size > kMaxSize)
        debugger("Programmer Error: Best times of a size without a game");
    std::vector<Entry>& list = fLists[size - kMinSize];
    // Finds the first strictly slower entry: 50 added to 40, 50, 60 gets rank 2. In a full list, a
    // time equal to the last gets rank 5 and is refused.
    auto place =
        std::upper_bound(list.begin(), list.end(), seconds,
                         [](int32 value, const Entry& entry) { return value < entry.seconds; });
    // Taken before the insertion, which invalidates the iterator.
    const int32 rank = int32(place - list.begin());
    if (rank >= int32(kKept))
        return -1;
    list.insert(place, Entry{seconds, date, hinted});
    if (list.size() > kKept)
        list.resize(kKept);
    return rank;
}

void BestTimes::Merge(const BestTimes& other)
{
    for (uint8 size = kMinSize; size <= kMaxSize; size++) {
        std::vector<Entry> both = Of(size);
        const size_t ours = both.size();
        for (const Entry& entry : other.Of(size)) {
            const auto same = [&](const Entry& mine) {
                return mine.seconds == entry.seconds && mine.date == entry.date;
            };
            // Compares only with our own entries, not those just appended; hinted is ignored, so a
            // shared entry keeps our flag.
            if (std::none_of(both.begin(), both.begin() + long(ours), same))
                both.push_back(entry);
        }
        Set(size, std::move(both));
    }
}
