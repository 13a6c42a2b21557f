// The play session without a window: moves under the rules, the history of steps, the clock
// with its holds and hints, the win and its best time, restarting, giving up and pausing.
#include <PlaySession.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <vector>

namespace {

constexpr bigtime_t kSecond = 1000000;

Cell Board(uint16 index)
{
    return Cell{Cell::kBoard, index};
}

Cell Puzzle(uint16 index)
{
    return Cell{Cell::kPuzzle, index};
}

class PlaySessionTest : public testing::Test
{
protected:
    void SetUp() override
    {
        srand(7);
        session.Deal(&board, &puzzle);
    }

    // Where the tile of that home cell lies now on the puzzle grid (-1: not there).
    int32 PuzzleCellOf(uint16 id) const
    {
        for (uint16 i = 0; i < puzzle.fTiles.size(); i++) {
            if (!puzzle.fTiles[i]->IsEmpty() && puzzle.fTiles[i]->id == id)
                return i;
        }
        return -1;
    }
    // The tile of home cell id from the puzzle grid to its home on the board.
    Move Home(uint16 id) const { return Move{Puzzle(uint16(PuzzleCellOf(id))), Board(id)}; }
    // A tile that may not stand right of home tile 0 (its left edge differs).
    int32 MisfitBesideFirst() const
    {
        for (uint16 i = 0; i < puzzle.fTiles.size(); i++) {
            const Tile* tile = puzzle.fTiles[i];
            if (!tile->IsEmpty() && tile->left != board.fTiles[0]->right)
                return i;
        }
        return -1;
    }
    std::vector<uint16> Ids(const Grid& grid) const
    {
        std::vector<uint16> ids;
        for (const Tile* tile : grid.fTiles)
            ids.push_back(tile->IsEmpty() ? uint16(999) : tile->id);
        return ids;
    }

    bigtime_t now = 100 * kSecond;
    Grid board{3};
    Grid puzzle{3};
    PlaySession session{[this] { return now; }};
};

TEST_F(PlaySessionTest, AMoveFollowsTheRulesAndReportsWhatItMoved)
{
    EXPECT_FALSE(session.Allows(Move{Board(0), Board(1)})) << "an empty cell moves nothing";
    EXPECT_FALSE(session.Allows(Move{Puzzle(0), Puzzle(0)}));
    EXPECT_FALSE(session.Allows(Move{Puzzle(0), Puzzle(1)})) << "onto a tile";

    const Move in = Home(0);
    const PlaySession::Change change = session.Play(in);
    EXPECT_EQ(change.moves, std::vector<Move>{in});
    EXPECT_FALSE(change.won);
    EXPECT_EQ(board.fTiles[0]->id, 0);
    EXPECT_TRUE(puzzle.fTiles[in.from.index]->IsEmpty());

    const int32 misfit = MisfitBesideFirst();
    ASSERT_GE(misfit, 0);
    const std::vector<uint16> before = Ids(puzzle);
    EXPECT_FALSE(session.Play(Move{Puzzle(uint16(misfit)), Board(1)}).Happened());
    EXPECT_EQ(Ids(puzzle), before);
    EXPECT_TRUE(board.fTiles[1]->IsEmpty());

    // A slide into the next cell ignores the cell it leaves; the puzzle grid takes any tile.
    EXPECT_TRUE(session.Play(Move{Board(0), Board(1)}).Happened());
    EXPECT_TRUE(session.Play(Move{Board(1), Puzzle(in.from.index)}).Happened());
    EXPECT_EQ(puzzle.fTiles[in.from.index]->id, 0);
    EXPECT_TRUE(board.fTiles[1]->IsEmpty());
}

TEST_F(PlaySessionTest, UndoAndRedoWalkTheStepsAndANewStepClearsRedo)
{
    const std::vector<uint16> dealt = Ids(puzzle);
    EXPECT_FALSE(session.CanUndo());
    EXPECT_FALSE(session.Undo().Happened());
    const Move in = Home(4);
    session.Play(in);
    session.Play(Move{Board(4), Board(0)});
    EXPECT_TRUE(session.CanUndo());

    const std::vector<Move> slideBack = {Move{Board(0), Board(4)}};
    EXPECT_EQ(session.Undo().moves, slideBack);
    EXPECT_EQ(session.Undo().moves, std::vector<Move>{in.Reversed()});
    EXPECT_EQ(Ids(puzzle), dealt);
    EXPECT_FALSE(session.CanUndo());
    EXPECT_TRUE(session.CanRedo());
    EXPECT_EQ(session.Redo().moves, std::vector<Move>{in});
    session.Play(Move{Board(4), Board(8)});
    EXPECT_FALSE(session.CanRedo());

    // Several moves as one step: Undo takes all of them back at once, the last first.
    const PlaySession::Step step = {Home(1), Home(2)};
    ASSERT_TRUE(session.Play(step).Happened());
    EXPECT_EQ(session.Undo().moves, (std::vector<Move>{step[1].Reversed(), step[0].Reversed()}));
    EXPECT_EQ(board.fTiles[8]->id, 4);

    // A step with a refused move is not taken at all.
    const std::vector<uint16> before = Ids(board);
    const std::vector<uint16> puzzleBefore = Ids(puzzle);
    EXPECT_FALSE(session.Play(PlaySession::Step{Move{Board(8), Board(0)}, Move{Board(3), Board(5)}})
                     .Happened());
    EXPECT_EQ(Ids(board), before);
    EXPECT_EQ(Ids(puzzle), puzzleBefore);
    EXPECT_TRUE(session.CanRedo()) << "a refused step leaves the history alone";
}

TEST_F(PlaySessionTest, TheClockRunsFromTheFirstMoveStandsStillWhenHeldAndHintsCost)
{
    EXPECT_FALSE(session.CanPause());
    now += 5 * kSecond;
    EXPECT_EQ(session.Seconds(), 0);
    session.Play(Home(0));
    EXPECT_TRUE(session.IsClockTicking());
    now += 3 * kSecond;
    EXPECT_EQ(session.Seconds(), 3);

    session.Hold(GameClock::kPicture, true);
    now += 10 * kSecond;
    session.Hold(GameClock::kPicture, false);
    EXPECT_EQ(session.Seconds(), 3);

    // A hint fills the first empty cell; its 30 s stay when it is undone.
    const PlaySession::Change hint = session.Hint();
    ASSERT_EQ(hint.moves.size(), 1u);
    EXPECT_EQ(hint.moves[0].to, Board(1));
    EXPECT_EQ(session.Seconds(), 3 + PlaySession::kHintSeconds);
    session.Undo();
    EXPECT_EQ(session.Seconds(), 3 + PlaySession::kHintSeconds);

    // Paused: no move, no hint, no undo; the clock holds until play resumes.
    ASSERT_TRUE(session.SetPaused(true));
    EXPECT_FALSE(session.SetPaused(true));
    EXPECT_FALSE(session.Play(Home(1)).Happened());
    EXPECT_FALSE(session.Hint().Happened());
    EXPECT_FALSE(session.CanUndo() || session.CanHint() || session.CanRestart());
    now += 60 * kSecond;
    ASSERT_TRUE(session.SetPaused(false));
    now += kSecond;
    EXPECT_EQ(session.Seconds(), 4 + PlaySession::kHintSeconds);

    // Restart: back as dealt, nothing to undo, the clock at 0:00 and still.
    EXPECT_TRUE(session.CanRestart());
    ASSERT_TRUE(session.Restart());
    EXPECT_EQ(Ids(board), std::vector<uint16>(9, 999));
    EXPECT_NE(PuzzleCellOf(0), -1);
    EXPECT_FALSE(session.CanUndo() || session.CanRedo() || session.CanPause());
    EXPECT_EQ(session.Seconds(), 0);
    EXPECT_FALSE(session.IsClockTicking());
}

TEST_F(PlaySessionTest, TheLastTileWinsAndTheTimeStaysInSightUntilTheNextGameBegins)
{
    session.Best().Set(3, {{2, 1700000000}});
    for (uint16 id = 0; id < 8; id++)
        ASSERT_FALSE(session.Play(Home(id)).won) << id;
    now += 7 * kSecond;
    const PlaySession::Change last = session.Play(Home(8));
    EXPECT_TRUE(last.won);
    EXPECT_FALSE(session.IsClockTicking());
    EXPECT_FALSE(session.IsPlaying());
    EXPECT_EQ(session.Seconds(), 7);
    EXPECT_EQ(session.LatestBestSize(), 3);
    EXPECT_EQ(session.LatestBestRank(), 1);
    EXPECT_EQ(session.Best().Of(3)[1].seconds, 7);
    EXPECT_FALSE(session.Play(Move{Board(0), Puzzle(0)}).Happened()) << "a won board is done";

    // The next deal shows the won time until its first move; a deal after that starts at 0:00.
    Grid nextBoard(3);
    Grid nextPuzzle(3);
    session.Deal(&nextBoard, &nextPuzzle);
    EXPECT_TRUE(session.ShowsWonTime());
    EXPECT_EQ(session.Seconds(), 7);
    EXPECT_FALSE(session.CanRestart() || session.CanPause());
    session.Play(Move{Puzzle(0), Board(0)});
    EXPECT_FALSE(session.ShowsWonTime());
    EXPECT_EQ(session.Seconds(), 0);
    EXPECT_TRUE(session.IsClockTicking());
    Grid thirdBoard(3);
    Grid thirdPuzzle(3);
    session.Deal(&thirdBoard, &thirdPuzzle);
    EXPECT_EQ(session.Seconds(), 0);
    EXPECT_FALSE(session.IsClockTicking());
}

TEST_F(PlaySessionTest, SolveFillsTheBoardWithoutAWinAndStopsPlayUntilARestartOrTheNextDeal)
{
    session.Play(Home(0));
    // A tile that fits nowhere in the solution stands in the way and goes back first.
    const int32 misfit = MisfitBesideFirst();
    ASSERT_GE(misfit, 0);
    session.Play(Move{Puzzle(uint16(misfit)), Board(8)});
    now += 4 * kSecond;
    const PlaySession::Change solved = session.Solve();
    EXPECT_FALSE(solved.won);
    EXPECT_GE(solved.moves.size(), 7u);
    EXPECT_TRUE(board.IsSolved());
    EXPECT_TRUE(session.GaveUp());
    EXPECT_EQ(session.Seconds(), 4);
    EXPECT_FALSE(session.IsClockTicking());
    EXPECT_FALSE(session.CanUndo() || session.CanRedo() || session.CanHint() ||
                 session.CanSolve() || session.CanPause());
    EXPECT_FALSE(session.Play(Move{Board(0), Puzzle(0)}).Happened());
    EXPECT_EQ(session.LatestBestRank(), -1);

    // Restart stays: the same deal again, from an empty board and 0:00. A win on it shows
    // as a win but is no best time, for its solution has been shown.
    ASSERT_TRUE(session.CanRestart());
    ASSERT_TRUE(session.Restart());
    EXPECT_FALSE(session.GaveUp());
    EXPECT_EQ(Ids(board), std::vector<uint16>(9, 999));
    EXPECT_EQ(session.Seconds(), 0);
    EXPECT_TRUE(session.CanHint() && session.CanSolve());
    for (uint16 id = 0; id < 8; id++)
        ASSERT_TRUE(session.Play(Home(id)).Happened()) << id;
    now += 3 * kSecond;
    EXPECT_TRUE(session.Play(Home(8)).won);
    EXPECT_EQ(session.LatestBestRank(), -1);
    EXPECT_TRUE(session.Best().Of(3).empty());

    Grid nextBoard(3);
    Grid nextPuzzle(3);
    session.Deal(&nextBoard, &nextPuzzle);
    EXPECT_FALSE(session.GaveUp());
    EXPECT_TRUE(session.CanHint() && session.CanSolve());
    // The restarted deal was won: its time shows over the new one until the first move.
    EXPECT_TRUE(session.ShowsWonTime());
    EXPECT_EQ(session.Seconds(), 3);
}

// A hint that must take a tile back also places the right one where it can: one step, one
// charge, one undo.
TEST_F(PlaySessionTest, AHintThatTakesBackAlsoPlacesInOneStepForOneCharge)
{
    session.Play(Home(0));
    const int32 misfit = MisfitBesideFirst();
    ASSERT_GE(misfit, 0);
    session.Play(Move{Puzzle(uint16(misfit)), Board(8)});
    const std::vector<uint16> before = Ids(board);
    const int32 seconds = session.Seconds();

    const PlaySession::Change hint = session.Hint();
    ASSERT_EQ(hint.moves.size(), 2u);
    EXPECT_EQ(hint.moves[0].from, Board(8));
    EXPECT_EQ(hint.moves[0].to.side, Cell::kPuzzle);
    EXPECT_EQ(hint.moves[1].to, Board(1));
    EXPECT_EQ(board.fTiles[1]->id, 1);
    EXPECT_TRUE(board.fTiles[8]->IsEmpty());
    EXPECT_EQ(session.Seconds(), seconds + PlaySession::kHintSeconds);

    EXPECT_EQ(session.Undo().moves.size(), 2u);
    EXPECT_EQ(Ids(board), before);
    // The next hint finds the same: the placement times came back with the tiles.
    EXPECT_EQ(session.Hint().moves.size(), 2u);
    EXPECT_EQ(session.Seconds(), seconds + 2 * PlaySession::kHintSeconds);
}

// Any sequence of commands keeps exactly the dealt tiles on the two grids and a board whose
// touching edges agree; a win comes only with a solved board; undoing every step gives the
// deal back. Hints are frequent enough that about half the games are won.
TEST(PlaySessionRandom, EveryCommandKeepsTheTilesAndTheRules)
{
    std::mt19937 random(2024);
    for (int game = 0; game < 40; game++) {
        const uint8 size = uint8(3 + game % 3);
        srand(unsigned(game));
        Grid board(size);
        Grid puzzle(size);
        PlaySession session([] { return bigtime_t(0); });
        session.Deal(&board, &puzzle);
        std::multiset<uint16> dealt;
        for (const Tile* tile : puzzle.fTiles)
            dealt.insert(tile->id);
        const uint16 cells = uint16(size * size);
        for (int step = 0; step < 300 && session.IsPlaying(); step++) {
            const uint32 roll = random() % 100;
            PlaySession::Change change;
            if (roll < 60) {
                const auto cell = [&] {
                    const uint32 n = random() % (2u * cells);
                    return n < cells ? Cell{Cell::kBoard, uint16(n)}
                                     : Cell{Cell::kPuzzle, uint16(n - cells)};
                };
                const Move move{cell(), cell()};
                const bool allowed = session.Allows(move);
                change = session.Play(move);
                ASSERT_EQ(change.Happened(), allowed);
            } else if (roll < 70) {
                change = session.Undo();
            } else if (roll < 76) {
                change = session.Redo();
            } else if (roll < 99) {
                change = session.Hint();
            } else {
                session.Restart();
            }
            std::multiset<uint16> ids;
            for (const Grid* grid : {&board, &puzzle}) {
                for (const Tile* tile : grid->fTiles) {
                    if (!tile->IsEmpty())
                        ids.insert(tile->id);
                }
            }
            ASSERT_EQ(ids, dealt) << "game " << game << " step " << step;
            for (uint16 i = 0; i < cells; i++) {
                const Tile* tile = board.fTiles[i];
                if (tile->IsEmpty())
                    continue;
                const Tile* right = tile->rightNeighbor;
                const Tile* below = tile->bottomNeighbor;
                ASSERT_TRUE(right == nullptr || right->IsEmpty() || right->left == tile->right);
                ASSERT_TRUE(below == nullptr || below->IsEmpty() || below->top == tile->bottom);
            }
            ASSERT_EQ(change.won, board.IsSolved() && change.Happened());
        }
        if (!session.IsPlaying())
            continue;
        while (session.CanUndo())
            session.Undo();
        for (uint16 i = 0; i < cells; i++)
            ASSERT_TRUE(board.fTiles[i]->IsEmpty()) << "game " << game;
    }
}

} // namespace
