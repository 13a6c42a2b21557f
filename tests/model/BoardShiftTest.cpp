// Shifting every placed tile: which edges let it happen, that the tiles keep their
// neighbours, and that it is one step of the history that costs no time.
#include <BoardShift.h>
#include <PlaySession.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr bigtime_t kSecond = 1000000;

class BoardShiftTest : public testing::Test
{
protected:
    BoardShiftTest() : session([this] { return now; }) { session.Deal(&board, &puzzle, 28061337); }

    // Puts the tiles made for these board cells there, as a player would.
    void Place(std::initializer_list<uint16> homes)
    {
        for (uint16 home : homes) {
            for (uint16 i = 0; i < puzzle.fTiles.size(); i++) {
                if (!puzzle.fTiles[i]->IsEmpty() && puzzle.fTiles[i]->id == home) {
                    ASSERT_TRUE(
                        session.Play(Move{{Cell::kPuzzle, i}, {Cell::kBoard, home}}).Happened());
                    break;
                }
            }
        }
    }
    // The board's ids row by row, "." for an empty cell.
    std::string Board() const
    {
        std::string text;
        for (uint16 i = 0; i < board.fTiles.size(); i++) {
            if (i > 0 && i % board.fSize == 0)
                text += '|';
            text +=
                board.fTiles[i]->IsEmpty() ? std::string(".") : std::to_string(board.fTiles[i]->id);
        }
        return text;
    }

    bigtime_t now = 100 * kSecond;
    Grid board{3};
    Grid puzzle{3};
    PlaySession session;
};

TEST_F(BoardShiftTest, TilesMoveTogetherWhereTheEdgeAheadIsEmpty)
{
    struct Case
    {
        ShiftDirection direction;
        const char* after; // empty: refused, nothing changes
    };
    const Case cases[] = {
        {ShiftDirection::kRight, ".01|.34|..."},
        {ShiftDirection::kDown, "...|01.|34."},
        {ShiftDirection::kLeft, ""},
        {ShiftDirection::kUp, ""},
    };
    Place({0, 1, 3, 4});
    const std::string before = Board();
    ASSERT_EQ(before, "01.|34.|...");
    for (const Case& c : cases) {
        EXPECT_EQ(session.CanShift(c.direction), c.after[0] != '\0');
        const PlaySession::Change change = session.Shift(c.direction);
        if (c.after[0] == '\0') {
            EXPECT_FALSE(change.Happened());
            EXPECT_EQ(Board(), before);
            continue;
        }
        EXPECT_EQ(change.moves.size(), 4u);
        EXPECT_EQ(Board(), c.after);
        // The placement rules still hold: the tiles kept their neighbours.
        for (uint16 i = 0; i < board.fTiles.size(); i++) {
            const Tile* tile = board.fTiles[i];
            if (!tile->IsEmpty() && tile->rightNeighbor && !tile->rightNeighbor->IsEmpty()) {
                EXPECT_EQ(tile->right, tile->rightNeighbor->left);
            }
            if (!tile->IsEmpty() && tile->bottomNeighbor && !tile->bottomNeighbor->IsEmpty()) {
                EXPECT_EQ(tile->bottom, tile->bottomNeighbor->top);
            }
        }
        // One step of the history each way.
        ASSERT_TRUE(session.Undo().Happened());
        EXPECT_EQ(Board(), before);
        ASSERT_TRUE(session.Redo().Happened());
        EXPECT_EQ(Board(), c.after);
        ASSERT_TRUE(session.Undo().Happened());
    }
}

TEST_F(BoardShiftTest, AnEmptyBoardOrAFullLineAtEveryEdgeRefusesAndAShiftCostsNoTime)
{
    for (ShiftDirection d : {ShiftDirection::kUp, ShiftDirection::kDown, ShiftDirection::kLeft,
                             ShiftDirection::kRight})
        EXPECT_FALSE(session.CanShift(d));
    // A tile in the middle row's centre can go anywhere; a cross touching all four edges
    // cannot go at all.
    Place({4});
    EXPECT_EQ(ShiftMoves(board, ShiftDirection::kUp).size(), 1u);
    Place({1, 3, 5, 7});
    for (ShiftDirection d : {ShiftDirection::kUp, ShiftDirection::kDown, ShiftDirection::kLeft,
                             ShiftDirection::kRight})
        EXPECT_TRUE(ShiftMoves(board, d).empty());

    // Back to the lone centre tile: a shift after ten seconds leaves the clock at ten.
    for (int i = 0; i < 4; i++)
        ASSERT_TRUE(session.Undo().Happened());
    now += 10 * kSecond;
    const int32 seconds = session.Seconds();
    ASSERT_TRUE(session.Shift(ShiftDirection::kLeft).Happened());
    EXPECT_EQ(Board(), "...|4..|...");
    EXPECT_EQ(session.Seconds(), seconds);
}

} // namespace
