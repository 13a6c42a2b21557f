// The Statistics alert's text: a block per difficulty.
#include "StatisticsText.h"

#include "BestTimesText.h"

#include <Catalog.h>
#include <ClockView.h>

#include <cstdio>

std::string FormatStatistics(const Statistics& stats)
{
    std::string text = std::string(_("Statistics")) + "\n";
    for (uint8 size = Statistics::kMinSize; size <= Statistics::kMaxSize; size++) {
        const Statistics::Record& record = stats.Of(size);
        text += "\n";
        text += DifficultyName(size);
        text += "\n";
        if (record.played == 0) {
            // TRANSLATORS: in Statistics, a difficulty without a game played.
            text += std::string(_("no games yet")) + "\n";
            continue;
        }
        char line[200];
        // TRANSLATORS: games played, games won, the share won in percent, and the wins in
        // which no hint was taken.
        std::snprintf(line, sizeof(line), _("%d played, %d won (%d%%), %d without hints"),
                      int(record.played), int(record.won), int(record.WonPercent()),
                      int(record.withoutHints));
        text += std::string(line) + "\n";
        const std::string average = ClockView::Format(record.AverageSeconds());
        const std::string best = ClockView::Format(record.bestSeconds);
        // TRANSLATORS: the wins in a row now and the longest run, then the average and the
        // fastest winning time (4:05).
        std::snprintf(line, sizeof(line), _("streak %d, best %d; average %s, fastest %s"),
                      int(record.streak), int(record.bestStreak),
                      record.won > 0 ? average.c_str() : "-", record.won > 0 ? best.c_str() : "-");
        text += std::string(line) + "\n";
    }
    return text;
}
