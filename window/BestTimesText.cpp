// The Best Times alert's text: a block per difficulty, a line per time.
#include "BestTimesText.h"

#include <ClockView.h>

#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

const char* const kDifficulties[] = {"Beginner", "Easy", "Medium", "Hard", "Master"};

std::string DateOf(int64 date)
{
    if (date <= 0)
        return "";
    const std::time_t when = std::time_t(date);
    std::tm local{};
    if (localtime_r(&when, &local) == nullptr)
        return "";
    char text[32];
    std::strftime(text, sizeof(text), "%Y-%m-%d %H:%M", &local);
    return text;
}

} // namespace

BestTimesText FormatBestTimes(const BestTimes& times, uint8 latestSize, int32 latestRank)
{
    BestTimesText result;
    std::string& text = result.text;
    text = "Best Times\n";
    for (uint8 size = BestTimes::kMinSize; size <= BestTimes::kMaxSize; size++) {
        text += "\n";
        text += kDifficulties[size - BestTimes::kMinSize];
        text += "\n";
        const std::vector<BestTimes::Entry>& list = times.Of(size);
        if (list.empty())
            text += "none yet\n";
        for (size_t i = 0; i < list.size(); i++) {
            char line[96];
            // Single spaces: the alert wraps at spaces and shows runs of them as one. A date
            // that is missing or cannot be shown takes its "on" with it.
            const std::string date = DateOf(list[i].date);
            std::snprintf(line, sizeof(line), "%d. %s%s%s\n", int(i + 1),
                          ClockView::Format(list[i].seconds).c_str(), date.empty() ? "" : " on ",
                          date.c_str());
            if (size == latestSize && int32(i) == latestRank) {
                result.boldOffset = int32(text.size());
                result.boldLength = int32(std::strlen(line)) - 1;
            }
            text += line;
        }
    }
    return result;
}
