// Statistics: the arithmetic of games, wins, streaks and times; what a file may hold; two
// copies' counts combined; and which games the play session counts.
#include <PlaySession.h>
#include <Statistics.h>

#include <gtest/gtest.h>

namespace {

using Record = Statistics::Record;

TEST(StatisticsTest, StreaksRunAcrossWinsAndEndAtALoss)
{
    Statistics stats;
    stats.AddWin(3, 60, false);
    stats.AddWin(3, 90, true);
    stats.AddLoss(3);
    stats.AddWin(3, 31, false);
    stats.AddWin(3, 100, false);
    stats.AddWin(3, 45, false);
    // Sizes without a game of their own, and sizes the game has not, stay empty.
    stats.AddWin(9, 10, false);
    const Record& r = stats.Of(3);
    EXPECT_EQ(r, (Record{6, 5, 3, 3, 4, 326, 31}));
    EXPECT_EQ(r.WonPercent(), 83);     // 5 of 6
    EXPECT_EQ(r.AverageSeconds(), 65); // 326 / 5 = 65.2
    stats.AddLoss(3);
    EXPECT_EQ(stats.Of(3).streak, 0);
    EXPECT_EQ(stats.Of(3).bestStreak, 3);
    EXPECT_EQ(stats.Of(4), Record());
    EXPECT_EQ(stats.Of(9), Record());
    EXPECT_EQ(Record().WonPercent(), 0);
    EXPECT_EQ(Record().AverageSeconds(), 0);
    stats.Reset();
    EXPECT_EQ(stats.Of(3), Record());
}

TEST(StatisticsTest, ARecordReadBackIsHeldToWhatItCanMean)
{
    struct Case
    {
        Record read;
        Record kept;
    };
    const Case cases[] = {
        {{10, 4, 2, 3, 1, 200, 30}, {10, 4, 2, 3, 1, 200, 30}},
        {{-1, -1, -1, -1, -1, -1, -1}, {}},
        {{3, 9, 9, 9, 9, 10, 5}, {3, 3, 3, 3, 3, 10, 5}},
        {{5, 0, 0, 0, 0, 300, 20}, {5, 0, 0, 0, 0, 0, 0}},
        {{5, 3, 3, 1, 0, 90, 20}, {5, 3, 3, 3, 0, 90, 20}},
    };
    for (const Case& c : cases) {
        Statistics stats;
        stats.Set(5, c.read);
        EXPECT_EQ(stats.Of(5), c.kept) << c.read.played << " " << c.read.won;
    }
}

TEST(StatisticsTest, TwoCopiesAddTheirGamesSinceTheyReadTheFile)
{
    const Record atLoad{4, 2, 1, 2, 2, 200, 70};
    // This copy won twice more (60 s, 50 s); the other saved two games meanwhile, a loss and
    // a 40 s win.
    const Record mine{6, 4, 3, 3, 4, 310, 50};
    const Record stored{6, 3, 1, 2, 3, 240, 40};
    EXPECT_EQ(Statistics::Merged(stored, mine, atLoad), (Record{8, 5, 3, 3, 5, 350, 40}));
    // A copy that played nothing leaves the file's streak and counts as they are.
    EXPECT_EQ(Statistics::Merged(stored, atLoad, atLoad), stored);
}

class SessionStatisticsTest : public testing::Test
{
protected:
    void Deal(uint8 size = 3)
    {
        board = std::make_unique<Grid>(size);
        puzzle = std::make_unique<Grid>(size);
        session.Deal(board.get(), puzzle.get(), 28061337);
    }
    // Puts every tile home; the last move wins.
    void Win()
    {
        for (uint16 home = 0; home < board->fTiles.size(); home++) {
            for (uint16 i = 0; i < puzzle->fTiles.size(); i++) {
                if (!puzzle->fTiles[i]->IsEmpty() && puzzle->fTiles[i]->id == home) {
                    session.Play(Move{{Cell::kPuzzle, i}, {Cell::kBoard, home}});
                    break;
                }
            }
        }
        ASSERT_FALSE(session.IsPlaying());
    }
    void FirstMove()
    {
        for (uint16 i = 0; i < puzzle->fTiles.size(); i++) {
            if (puzzle->fTiles[i]->id == 0) {
                ASSERT_TRUE(session.Play(Move{{Cell::kPuzzle, i}, {Cell::kBoard, 0}}).Happened());
                return;
            }
        }
    }

    PlaySession session;
    std::unique_ptr<Grid> board;
    std::unique_ptr<Grid> puzzle;
};

TEST_F(SessionStatisticsTest, WinsGiveUpsAndAbandonedGamesCountOnlyOnceStarted)
{
    Deal();
    Win();
    EXPECT_EQ(session.Stats().Of(3).won, 1);
    // A deal left without a move does not count; one left after a move does.
    Deal();
    Deal();
    EXPECT_EQ(session.Stats().Of(3).played, 1);
    FirstMove();
    Deal(4);
    EXPECT_EQ(session.Stats().Of(3), (Record{2, 1, 0, 1, 1, session.Stats().Of(3).totalSeconds,
                                             session.Stats().Of(3).bestSeconds}));
    // Solve gives up at once, move or not, and once: winning the solved deal after a restart
    // adds nothing.
    ASSERT_FALSE(session.Solve().moves.empty());
    EXPECT_EQ(session.Stats().Of(4).played, 1);
    ASSERT_TRUE(session.Restart());
    Win();
    Deal(4);
    EXPECT_EQ(session.Stats().Of(4), (Record{1, 0, 0, 0, 0, 0, 0}));
    // A game with a hint counts as won, not among the wins without hints, and its best time
    // says so; quitting in the middle of a game counts it.
    ASSERT_TRUE(session.Hint().Happened());
    Win();
    EXPECT_EQ(session.Stats().Of(4).won, 1);
    EXPECT_EQ(session.Stats().Of(4).withoutHints, 0);
    ASSERT_FALSE(session.Best().Of(4).empty());
    EXPECT_TRUE(session.Best().Of(4).front().hinted);
    Deal(4);
    FirstMove();
    session.Abandon();
    session.Abandon();
    EXPECT_EQ(session.Stats().Of(4).played, 3);
    EXPECT_EQ(session.Stats().Of(4).streak, 0);
}

} // namespace
