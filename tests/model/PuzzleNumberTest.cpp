// Puzzle numbers: the deal each number stands for (held here so that no later change of the
// generator or the deal goes unseen), their text form, and the deal step that draws them.
#include <PlaySession.h>
#include <PuzzleNumber.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace {

// The puzzle grid's list in order, each tile as "id:LTRB" (left, top, right, bottom).
std::string Listing(const Grid& grid)
{
    std::string text;
    for (const Tile* tile : grid.fTiles) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%s%u:%u%u%u%u", text.empty() ? "" : " ",
                      unsigned(tile->id), unsigned(tile->left), unsigned(tile->top),
                      unsigned(tile->right), unsigned(tile->bottom));
        text += entry;
    }
    return text;
}

std::string DealOf(uint8 size, int32 number)
{
    Grid grid(size);
    GenerateNumberedPuzzle(&grid, number);
    return Listing(grid);
}

TEST(PuzzleNumberTest, EachNumberGivesItsOwnDealOnEveryMachineAndInEveryVersion)
{
    struct Case
    {
        uint8 size;
        int32 number;
        const char* deal;
    };
    const Case cases[] = {
        // The C library takes a seed of 0 as 1: the two numbers share a deal.
        {3, 0, "3:4763 5:5596 6:7316 1:7913 4:6359 0:8377 2:1725 8:0618 7:1902"},
        {3, 1, "3:4763 5:5596 6:7316 1:7913 4:6359 0:8377 2:1725 8:0618 7:1902"},
        {3, 28061337, "7:7434 6:6570 1:4762 3:0965 4:6284 5:8818 2:6778 0:8049 8:3812"},
        {3, 2147483647, "5:4999 1:4949 6:9449 0:4944 4:4949 7:4999 8:9994 2:4999 3:4444"},
        {4, 123456789,
         "5:3462 1:3054 8:9018 15:8992 13:4694 10:4081 11:8569 6:6260 14:9184 2:5432 12:0843 "
         "0:9738 7:6285 9:1246 4:6830 3:3402"},
        {5, 28061337,
         "0:8049 15:2631 23:7830 8:4527 6:6203 4:6841 13:7704 19:4290 17:2971 20:6104 2:6778 "
         "12:4179 18:7448 7:0841 1:4762 3:7065 11:2340 5:8967 14:0362 9:2113 10:2726 21:0002 "
         "22:0178 24:3006 16:3020"},
        {6, 1000,
         "12:8729 4:3700 27:8181 33:7113 8:7663 29:5749 28:8557 24:6599 26:2484 1:6479 17:2839 "
         "0:3560 5:0577 9:6770 7:8975 18:9945 21:3591 14:3392 35:3982 6:8087 13:2530 22:9805 "
         "23:0947 25:9128 2:7946 15:9045 30:3968 11:5768 16:4228 10:7052 3:4937 31:6875 "
         "34:1734 19:4061 20:6234 32:7471"},
        {7, 1804289383,
         "12:7528 40:0902 7:9023 18:4290 19:9845 34:7343 13:2212 43:1492 27:1513 0:6010 "
         "37:2230 31:1996 10:3620 20:4265 46:4479 28:9812 25:4052 17:1043 29:1306 23:1274 "
         "22:6813 24:7349 2:0784 36:3624 47:7284 5:1605 9:6431 38:3698 39:9904 42:6013 6:0512 "
         "35:4230 26:5517 8:2269 33:5779 44:9001 30:0412 16:5112 14:0390 48:8193 15:9958 "
         "1:1902 41:0321 21:8068 4:1517 3:8916 11:2772 45:0849 32:9259"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DealOf(c.size, c.number), c.deal) << PuzzleNumber{c.size, c.number}.Text();
}

TEST(PuzzleNumberTest, TheTextFormReadsBackAndAnythingElseIsRefused)
{
    const std::pair<const char*, PuzzleNumber> read[] = {
        {"5-28061337", {5, 28061337}},     {"  3-0 ", {3, 0}},
        {"7-2147483647", {7, 2147483647}}, {"Puzzle 4-12", {4, 12}},
        {"puzzle  6-0099", {6, 99}},
    };
    for (const auto& [text, expected] : read) {
        PuzzleNumber number{9, 9};
        EXPECT_TRUE(PuzzleNumber::Parse(text, &number)) << text;
        EXPECT_EQ(number, expected) << text;
    }
    // Refused, and the number given is left as it was.
    for (const char* text : {"", "5", "5-", "-5", "2-100", "8-100", "5-2147483648", "5-99999999999",
                             "5 - 12", "5-12a", "5-+12", "55-12", "Puzzle"}) {
        PuzzleNumber number{9, 9};
        EXPECT_FALSE(PuzzleNumber::Parse(text, &number)) << text;
        EXPECT_EQ(number, (PuzzleNumber{9, 9})) << text;
    }
    EXPECT_EQ((PuzzleNumber{5, 28061337}.Text()), "5-28061337");
    PuzzleNumber back;
    ASSERT_TRUE(PuzzleNumber::Parse(PuzzleNumber{7, 2147483647}.Text(), &back));
    EXPECT_EQ(back, (PuzzleNumber{7, 2147483647}));
}

TEST(PuzzleNumberTest, TheDealDrawsItsNumberFirstAndDealsThatNumber)
{
    for (unsigned seed : {1u, 7u, 90210u}) {
        srand(seed);
        const int32 drawn = rand();
        srand(seed);
        Grid board(4);
        Grid puzzle(4);
        PlaySession session;
        session.Deal(&board, &puzzle);
        EXPECT_EQ(session.Number(), (PuzzleNumber{4, drawn})) << seed;
        EXPECT_EQ(Listing(puzzle), DealOf(4, drawn)) << seed;
        // The generator goes on from the number's deal, so the next number follows from it.
        const int32 next = rand();
        Grid again(4);
        GenerateNumberedPuzzle(&again, drawn);
        EXPECT_EQ(rand(), next) << seed;
    }
    // A number of the player's gives the same deal as when it was drawn.
    Grid board(5);
    Grid puzzle(5);
    PlaySession session;
    session.Deal(&board, &puzzle, 28061337);
    EXPECT_EQ(session.Number(), (PuzzleNumber{5, 28061337}));
    EXPECT_EQ(Listing(puzzle), DealOf(5, 28061337));
}

} // namespace
