// Reading, writing and merging the statistics keys of the settings message.
#include "StatisticsSettings.h"

#include <Message.h>
#include <Statistics.h>

#include <string>

namespace {

// The size becomes a single character, so 3 gives "stats3"; a size above 9 would not give a digit.
std::string Key(uint8 size)
{
    return std::string("stats") + char('0' + size);
}

// The order of the values in a size's array.
int32* Fields(Statistics::Record& record, size_t index)
{
    // A value's position here is its index in the saved array, so reordering or inserting entries
    // would make existing files load into the wrong fields.
    int32* fields[] = {&record.played,     &record.won,          &record.streak,
                       &record.bestStreak, &record.withoutHints, &record.totalSeconds,
                       &record.bestSeconds};
    // The null past the last field is what ends the loops in ReadStatistics and WriteStatistics.
    return index < std::size(fields) ? fields[index] : nullptr;
}

} // namespace

void ReadStatistics(const BMessage& settings, Statistics* stats)
{
    for (uint8 size = Statistics::kMinSize; size <= Statistics::kMaxSize; size++) {
        Statistics::Record record;
        const std::string key = Key(size);
        int32 value = 0;
        for (int32 i = 0; Fields(record, size_t(i)) != nullptr &&
                          settings.FindInt32(key.c_str(), i, &value) == B_OK;
             i++)
            *Fields(record, size_t(i)) = value;
        stats->Set(size, record);
    }
}

void WriteStatistics(const Statistics& stats, BMessage* settings)
{
    for (uint8 size = Statistics::kMinSize; size <= Statistics::kMaxSize; size++) {
        const std::string key = Key(size);
        // AddInt32 appends to a name already present, so without this the old values would stay in
        // front and be read back.
        settings->RemoveName(key.c_str());
        Statistics::Record record = stats.Of(size);
        // A record still at its defaults is left without a key, which also drops a size that was
        // reset.
        if (record == Statistics::Record())
            continue;
        for (size_t i = 0; Fields(record, i) != nullptr; i++)
            settings->AddInt32(key.c_str(), *Fields(record, i));
    }
}

void MergeStatistics(const BMessage& stored, const Statistics& mine, const Statistics& atLoad,
                     bool reset, BMessage* settings)
{
    Statistics merged = mine;
    // After a reset the stored counts are not even read, so they cannot return through the merge.
    if (!reset) {
        Statistics theirs;
        ReadStatistics(stored, &theirs);
        for (uint8 size = Statistics::kMinSize; size <= Statistics::kMaxSize; size++)
            merged.Set(size, Statistics::Merged(theirs.Of(size), mine.Of(size), atLoad.Of(size)));
    }
    WriteStatistics(merged, settings);
}
