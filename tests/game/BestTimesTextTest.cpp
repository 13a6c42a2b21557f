// The Best Times text: a date that is missing or cannot be shown leaves the line without one.
#include <BestTimesText.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

TEST(BestTimesText, ShowsADateOnlyWhenThereIsOne)
{
    struct Case
    {
        const char* name;
        int64 date;
        bool shown;
    };
    const Case cases[] = {{"stored", 1700000000, true},
                          {"zero", 0, false},
                          {"before the epoch", -5, false},
                          {"beyond any calendar", INT64_MAX, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BestTimes times;
        times.Set(3, {BestTimes::Entry{75, c.date}});
        const BestTimesText shown = FormatBestTimes(times, 3, 0);
        const size_t line = shown.text.find("1. ");
        ASSERT_NE(line, std::string::npos);
        const std::string entry = shown.text.substr(line, shown.text.find('\n', line) - line);
        if (c.shown) {
            EXPECT_EQ(entry.rfind("1. 1:15 on ", 0), 0u) << entry;
            EXPECT_GT(entry.size(), std::string("1. 1:15 on ").size());
        } else {
            EXPECT_EQ(entry, "1. 1:15");
        }
        // The bold part is the whole entry, without its line end.
        EXPECT_EQ(size_t(shown.boldOffset), line);
        EXPECT_EQ(size_t(shown.boldLength), entry.size());
    }
}

} // namespace
