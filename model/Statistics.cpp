// Statistics: counting games, and combining two copies' counts.
#include "Statistics.h"

#include <algorithm>

namespace {
// Each grid size has its own record, at index size minus kMinSize; a size out of range reads this
// empty record, and writes to it are ignored. Set cuts incoming values to a consistent record,
// AddWin and AddLoss update it in place, and the percentage and average are worked out on each
// call. Merged touches none of the kept records: it combines the three it is given into a new one.
const Statistics::Record kNone;

// Zero or less stands for no time yet, so it must not win as the minimum: 0 and 42 give 42.
int32 Fastest(int32 a, int32 b)
{
    if (a <= 0)
        return b > 0 ? b : 0;
    return b > 0 ? std::min(a, b) : a;
}

// The arithmetic never goes past int32: a sum that would is held at the largest value.
int32 Sum(int64 value)
{
    return int32(std::clamp<int64>(value, 0, INT32_MAX));
}
} // namespace

int32 Statistics::Record::WonPercent() const
{
    // Adding half the divisor rounds to nearest, with both sides doubled to stay in integers: 2
    // won of 3 gives (400 + 3) / 6 = 67.
    return played > 0 ? int32((int64(won) * 200 + played) / (2 * int64(played))) : 0;
}

int32 Statistics::Record::AverageSeconds() const
{
    return won > 0 ? int32((int64(totalSeconds) * 2 + won) / (2 * int64(won))) : 0;
}

const Statistics::Record& Statistics::Of(uint8 size) const
{
    if (size < kMinSize || size > kMaxSize)
        return kNone;
    return fRecords[size - kMinSize];
}

void Statistics::Set(uint8 size, Record record)
{
    if (size < kMinSize || size > kMaxSize)
        return;
    Record& kept = fRecords[size - kMinSize];
    kept.played = std::max(0, record.played);
    // The order matters: each limit below is a field already cut, so won comes before streak, and
    // streak before bestStreak, whose lower bound it is.
    kept.won = std::clamp(record.won, 0, kept.played);
    kept.streak = std::clamp(record.streak, 0, kept.won);
    kept.bestStreak = std::clamp(record.bestStreak, kept.streak, kept.won);
    kept.withoutHints = std::clamp(record.withoutHints, 0, kept.won);
    kept.totalSeconds = kept.won > 0 ? std::max(0, record.totalSeconds) : 0;
    kept.bestSeconds = kept.won > 0 ? std::max(0, record.bestSeconds) : 0;
}

void Statistics::AddWin(uint8 size, int32 seconds, bool hinted)
{
    if (size < kMinSize || size > kMaxSize)
        return;
    Record& record = fRecords[size - kMinSize];
    record.played = Sum(int64(record.played) + 1);
    record.won = Sum(int64(record.won) + 1);
    record.streak = Sum(int64(record.streak) + 1);
    record.bestStreak = std::max(record.bestStreak, record.streak);
    if (!hinted)
        record.withoutHints = Sum(int64(record.withoutHints) + 1);
    record.totalSeconds = Sum(int64(record.totalSeconds) + std::max(0, seconds));
    record.bestSeconds = Fastest(record.bestSeconds, std::max(0, seconds));
}

void Statistics::AddLoss(uint8 size)
{
    if (size < kMinSize || size > kMaxSize)
        return;
    Record& record = fRecords[size - kMinSize];
    record.played = Sum(int64(record.played) + 1);
    record.streak = 0;
}

void Statistics::Reset()
{
    for (Record& record : fRecords)
        record = Record();
}

Statistics::Record Statistics::Merged(const Record& stored, const Record& mine,
                                      const Record& atLoad)
{
    // Widened before subtracting so that the difference cannot overflow. A count below its value
    // at load, as after Reset, adds nothing: stored 12 with 9 now and 7 at load gives 14, with 0
    // now 12.
    auto since = [](int32 now, int32 then) { return std::max<int64>(0, int64(now) - then); };
    Record merged;
    merged.played = Sum(stored.played + since(mine.played, atLoad.played));
    merged.won = Sum(stored.won + since(mine.won, atLoad.won));
    merged.withoutHints = Sum(stored.withoutHints + since(mine.withoutHints, atLoad.withoutHints));
    merged.totalSeconds = Sum(stored.totalSeconds + since(mine.totalSeconds, atLoad.totalSeconds));
    merged.bestSeconds = Fastest(stored.bestSeconds, mine.bestSeconds);
    merged.streak = mine.played != atLoad.played ? mine.streak : stored.streak;
    merged.bestStreak = std::max(stored.bestStreak, mine.bestStreak);
    return merged;
}
