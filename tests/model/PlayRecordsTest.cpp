// The play features' bookkeeping: the move history, the game clock and the best times.
#include <BestTimes.h>
#include <GameClock.h>
#include <MoveHistory.h>

#include <gtest/gtest.h>

namespace {

const Move kIn{{Cell::kPuzzle, 4}, {Cell::kBoard, 0}};
const Move kSlide{{Cell::kBoard, 0}, {Cell::kBoard, 1}};
const Move kOut{{Cell::kBoard, 1}, {Cell::kPuzzle, 2}};

TEST(MoveHistoryTest, UndoesInReverseRedoesInOrderAndANewMoveClearsRedo)
{
    MoveHistory history;
    EXPECT_FALSE(history.CanUndo());
    history.Record(kIn);
    history.Record(kSlide);
    history.Record(kOut);
    EXPECT_EQ(history.Undo(), MoveHistory::Step{kOut.Reversed()});
    EXPECT_EQ(history.Undo(), MoveHistory::Step{kSlide.Reversed()});
    EXPECT_TRUE(history.CanRedo());
    EXPECT_EQ(history.Redo(), MoveHistory::Step{kSlide});
    EXPECT_TRUE(history.CanRedo());

    history.Record(kOut);
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.Undo(), MoveHistory::Step{kOut.Reversed()});
    EXPECT_EQ(history.Undo(), MoveHistory::Step{kSlide.Reversed()});
    EXPECT_EQ(history.Undo(), MoveHistory::Step{kIn.Reversed()});
    EXPECT_FALSE(history.CanUndo());

    history.Clear();
    EXPECT_FALSE(history.CanRedo());
}

constexpr bigtime_t kSecond = 1000000;

TEST(GameClockTest, RunsFromTheFirstMoveStandsStillWhileHeldAndStopsForGood)
{
    GameClock clock;
    EXPECT_EQ(clock.Seconds(50 * kSecond), 0);
    clock.Start(10 * kSecond);
    clock.Start(12 * kSecond); // a later move changes nothing
    EXPECT_TRUE(clock.IsTicking());
    EXPECT_EQ(clock.Seconds(13 * kSecond + kSecond / 2), 3);

    // Two holds overlap: the clock runs again only when both are gone.
    clock.SetHold(GameClock::kPaused, true, 14 * kSecond);
    clock.SetHold(GameClock::kAlert, true, 15 * kSecond);
    clock.SetHold(GameClock::kPaused, false, 20 * kSecond);
    EXPECT_FALSE(clock.IsTicking());
    EXPECT_EQ(clock.Seconds(30 * kSecond), 4);
    clock.SetHold(GameClock::kAlert, false, 30 * kSecond);
    EXPECT_EQ(clock.Seconds(32 * kSecond), 6);

    clock.AddSeconds(30);
    EXPECT_EQ(clock.Seconds(32 * kSecond), 36);
    clock.Stop(33 * kSecond);
    EXPECT_EQ(clock.Seconds(90 * kSecond), 37);
    clock.SetHold(GameClock::kPaused, true, 91 * kSecond);
    clock.SetHold(GameClock::kPaused, false, 92 * kSecond);
    EXPECT_EQ(clock.Seconds(99 * kSecond), 37);
    EXPECT_FALSE(clock.IsTicking());

    // A hold outlives the game; a new game started while held waits for its release.
    clock.SetHold(GameClock::kHidden, true, 100 * kSecond);
    clock.Reset();
    EXPECT_EQ(clock.Seconds(100 * kSecond), 0);
    clock.Start(101 * kSecond);
    EXPECT_EQ(clock.Seconds(110 * kSecond), 0);
    clock.SetHold(GameClock::kHidden, false, 110 * kSecond);
    EXPECT_EQ(clock.Seconds(112 * kSecond), 2);
}

TEST(BestTimesTest, KeepsTheFiveFastestPerSizeInOrder)
{
    BestTimes times;
    struct Case
    {
        int32 seconds;
        int32 rank;
    };
    const Case wins[] = {{90, 0},  {60, 0}, {120, 2},  {60, 1},
                         {200, 4}, {30, 0}, {500, -1}, {100, 4}};
    int64 date = 1000;
    for (const Case& win : wins)
        EXPECT_EQ(times.Add(5, win.seconds, date++), win.rank) << win.seconds;
    const std::vector<BestTimes::Entry>& list = times.Of(5);
    ASSERT_EQ(list.size(), 5u);
    const int32 expected[] = {30, 60, 60, 90, 100};
    for (size_t i = 0; i < 5; i++)
        EXPECT_EQ(list[i].seconds, expected[i]);
    // The earlier of two equal times stays first.
    EXPECT_EQ(list[1].date, 1001);
    EXPECT_EQ(list[2].date, 1003);
    EXPECT_TRUE(times.Of(3).empty());

    // Lists read back from a file are put in order, cut to five, and lose negative times.
    times.Set(7, {{50, 1}, {-3, 2}, {10, 3}, {40, 4}, {20, 5}, {30, 6}, {60, 7}});
    const std::vector<BestTimes::Entry>& read = times.Of(7);
    ASSERT_EQ(read.size(), 5u);
    EXPECT_EQ(read.front().seconds, 10);
    EXPECT_EQ(read.back().seconds, 50);
}

// Two copies started from the same file: what both read is kept once, each one's own wins
// join, and the list stays the five fastest.
TEST(BestTimesTest, MergingKeepsSharedEntriesOnceAndTheFastestFive)
{
    using Entries = std::vector<BestTimes::Entry>;
    struct Case
    {
        const char* what;
        Entries ours, theirs;
        std::vector<int64> dates; // expected, fastest first
    };
    const Case cases[] = {
        {"both empty", {}, {}, {}},
        {"only theirs", {}, {{40, 1}}, {1}},
        {"shared once", {{10, 1}, {20, 2}}, {{10, 1}, {20, 2}}, {1, 2}},
        {"each its own win", {{10, 1}, {30, 3}}, {{10, 1}, {20, 2}}, {1, 2, 3}},
        {"an equal time of another date is another win, ours first", {{20, 5}}, {{20, 6}}, {5, 6}},
        {"cut to five",
         {{1, 1}, {3, 3}, {5, 5}, {7, 7}},
         {{2, 2}, {4, 4}, {6, 6}, {8, 8}},
         {1, 2, 3, 4, 5}},
    };
    for (const Case& test : cases) {
        BestTimes ours;
        BestTimes theirs;
        ours.Set(4, test.ours);
        theirs.Set(4, test.theirs);
        theirs.Set(6, {{99, 9}});
        ours.Merge(theirs);
        std::vector<int64> dates;
        for (const BestTimes::Entry& entry : ours.Of(4))
            dates.push_back(entry.date);
        EXPECT_EQ(dates, test.dates) << test.what;
        // Other sizes merge too.
        ASSERT_EQ(ours.Of(6).size(), 1u) << test.what;
    }
}

} // namespace
