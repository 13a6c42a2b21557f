// Reading and writing the best-times keys of the settings message.
#include "BestTimesSettings.h"

#include <BestTimes.h>
#include <Message.h>

#include <string>

namespace {

// The size becomes one character, so it must be a single digit: 3 gives "best3", while 10 would
// give "best:".
std::string Key(const char* stem, uint8 size)
{
    return std::string(stem) + char('0' + size);
}

} // namespace

void ReadBestTimes(const BMessage& settings, BestTimes* times)
{
    for (uint8 size = BestTimes::kMinSize; size <= BestTimes::kMaxSize; size++) {
        const std::string seconds = Key("best", size);
        const std::string dates = Key("bestdate", size);
        const std::string hints = Key("besthint", size);
        std::vector<BestTimes::Entry> entries;
        int32 value = 0;
        // The seconds decide how many entries there are, and the other arrays are matched by
        // index. The first index that fails ends the list, so a key of another type gives an empty
        // one.
        for (int32 i = 0; settings.FindInt32(seconds.c_str(), i, &value) == B_OK; i++) {
            int64 date = 0;
            if (settings.FindInt64(dates.c_str(), i, &date) != B_OK)
                date = 0;
            bool hinted = false;
            if (settings.FindBool(hints.c_str(), i, &hinted) != B_OK)
                hinted = false;
            entries.push_back(BestTimes::Entry{value, date, hinted});
        }
        times->Set(size, std::move(entries));
    }
}

void WriteBestTimes(const BestTimes& times, BMessage* settings)
{
    for (uint8 size = BestTimes::kMinSize; size <= BestTimes::kMaxSize; size++) {
        const std::string seconds = Key("best", size);
        const std::string dates = Key("bestdate", size);
        const std::string hints = Key("besthint", size);
        // Adding to a name appends to its array, so without the removal the old times would stay
        // in front of the new.
        settings->RemoveName(seconds.c_str());
        settings->RemoveName(dates.c_str());
        settings->RemoveName(hints.c_str());
        // Each entry adds to all three arrays, which keeps index i the same entry in each when
        // read back.
        for (const BestTimes::Entry& entry : times.Of(size)) {
            settings->AddInt32(seconds.c_str(), entry.seconds);
            settings->AddInt64(dates.c_str(), entry.date);
            settings->AddBool(hints.c_str(), entry.hinted);
        }
    }
}

void MergeBestTimes(const BMessage& stored, const BestTimes& mine, BMessage* settings)
{
    BestTimes merged = mine;
    BestTimes theirs;
    // The stored times are read completely before anything is written, so stored and settings may
    // be the same message.
    ReadBestTimes(stored, &theirs);
    merged.Merge(theirs);
    WriteBestTimes(merged, settings);
}
