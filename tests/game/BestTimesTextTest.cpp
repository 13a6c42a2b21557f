// The Best Times text: a date that is missing or cannot be shown leaves the line without one.
#include <BestTimesText.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct DateCase
{
    const char* name;
    int64 date;
    bool shown;
};

class BestTimesDateTest : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(BestTimesDateTest, ShowsADateOnlyWhenThereIsOne)
{
    BestTimes times;
    times.Set(3, {BestTimes::Entry{75, GetParam().date}});
    const BestTimesText shown = FormatBestTimes(times, 3, 0);
    const size_t line = shown.text.find("1. ");
    ASSERT_NE(line, std::string::npos);
    const std::string entry = shown.text.substr(line, shown.text.find('\n', line) - line);
    if (GetParam().shown) {
        EXPECT_EQ(entry.rfind("1. 1:15 on ", 0), 0u) << entry;
        EXPECT_GT(entry.size(), std::string("1. 1:15 on ").size());
    } else {
        EXPECT_EQ(entry, "1. 1:15");
    }
    // The bold part is the whole entry, without its line end.
    EXPECT_EQ(size_t(shown.boldOffset), line);
    EXPECT_EQ(size_t(shown.boldLength), entry.size());
}

INSTANTIATE_TEST_SUITE_P(Dates, BestTimesDateTest,
                         ::testing::Values(DateCase{"Stored", 1700000000, true},
                                           DateCase{"Zero", 0, false},
                                           DateCase{"BeforeTheEpoch", -5, false},
                                           DateCase{"BeyondAnyCalendar", INT64_MAX, false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
