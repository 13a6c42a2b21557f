// The Best Times alert's text: a block per difficulty, a line per time.
#include "BestTimesText.h"

#include <Catalog.h>
#include <ClockView.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

const char* const kDifficulties[] = {NC_("difficulty", "Beginner"), NC_("difficulty", "Easy"),
                                     NC_("difficulty", "Medium"), NC_("difficulty", "Hard"),
                                     NC_("difficulty", "Master")};

std::string DateOf(int64 date)
{
    if (date <= 0)
        return "";
    const std::time_t when = std::time_t(date);
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr)
        return "";
    char text[32];
    // TRANSLATORS: the date and time of a best time, as strftime writes them (%Y year, %m
    // month, %d day, %H hour, %M minute); the order and separators are this language's.
    // xgettext:no-c-format
    std::strftime(text, sizeof(text), _("%Y-%m-%d %H:%M"), &local);
    return text;
}

} // namespace

const char* DifficultyName(uint8 size)
{
    return C_("difficulty", kDifficulties[size - BestTimes::kMinSize]);
}

BestTimesText FormatBestTimes(const BestTimes& times, uint8 latestSize, int32 latestRank)
{
    BestTimesText result;
    std::string& text = result.text;
    text = std::string(_("Best Times")) + "\n";
    for (uint8 size = BestTimes::kMinSize; size <= BestTimes::kMaxSize; size++) {
        text += "\n";
        text += DifficultyName(size);
        text += "\n";
        const std::vector<BestTimes::Entry>& list = times.Of(size);
        if (list.empty())
            // TRANSLATORS: in Best Times, a difficulty without a won game.
            text += std::string(_("none yet")) + "\n";
        for (size_t i = 0; i < list.size(); i++) {
            char line[160];
            // Single spaces: the alert wraps at spaces and shows runs of them as one. A date
            // that is missing or cannot be shown takes its "on" with it.
            const std::string date = DateOf(list[i].date);
            std::string time = ClockView::Format(list[i].seconds);
            if (list[i].hinted)
                // TRANSLATORS: after a best time that a hint helped to make (1:05 (hint)).
                time += std::string(" ") + _("(hint)");
            if (date.empty())
                std::snprintf(line, sizeof(line), "%d. %s", int(i + 1), time.c_str());
            else
                // TRANSLATORS: a line of Best Times: the rank, the time (4:05) and the date.
                std::snprintf(line, sizeof(line), _("%d. %s on %s"), int(i + 1), time.c_str(),
                              date.c_str());
            if (size == latestSize && int32(i) == latestRank) {
                result.boldOffset = int32(text.size());
                result.boldLength = int32(std::strlen(line));
            }
            text += line;
            text += "\n";
        }
    }
    return result;
}
