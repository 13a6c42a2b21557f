// The Play menu's later additions in the real program: the number one copy of the game puts on
// the X clipboard, typed into another copy, deals the same board there; Ctrl+Right moves the
// placed tiles and Undo takes that back; three games (a win, Solve, a win) reach the stored
// statistics.
#include "Command.h"
#include "Desktop.h"
#include "GameTest.h"

#include <Message.h>

#include <algorithm>
#include <cctype>
#include <csignal>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

class PuzzleNumbers : public GameTest
{
protected:
    // Closes the window with the key, then starts a fresh game with Ctrl+N.
    bool CloseAndStartAfresh(const WindowInfo& window, const std::string& key)
    {
        if (!PressKeys(key) || !WaitForWindowGone(window.id)) {
            ADD_FAILURE() << key << " did not close the window";
            return false;
        }
        if (!PressKeys("ctrl+n") || !WaitForFreshGame(3, 60)) {
            ADD_FAILURE() << "Ctrl+N dealt no fresh game";
            return false;
        }
        return true;
    }
};

// The enabled rows of a fresh game's Play menu (Hint, Solve, Best Times, Statistics, Puzzle
// Number, Play Puzzle Number); greyed items show no dark text, so the menu reader counts only
// these.
constexpr size_t kFreshPlayRows = 6;
constexpr int kSolveRow = 1;
constexpr int kStatisticsRow = 3;
constexpr int kPuzzleNumberRow = 4;
constexpr int kPlayPuzzleNumberRow = 5;

std::vector<TileFace> PuzzleFaces(const BoardLayout& layout, const Image& shot)
{
    std::vector<TileFace> faces;
    for (int cell = 0; cell < 9; cell++)
        faces.push_back(layout.Read(shot, BoardLayout::Side::kPuzzle, cell / 3, cell % 3));
    return faces;
}

// What the test's display's clipboard holds, read by another client as a paste would.
std::string ClipboardText()
{
    return Command::Run({"xclip", "-o", "-selection", "clipboard"}, std::chrono::seconds(20))
        .output;
}

// xdotool's name of the key that types the character.
std::string KeyFor(char c)
{
    return c == '-' ? std::string("minus") : std::string(1, c);
}

TEST_F(PuzzleNumbers, ANumberCopiedFromOneCopyDealsTheSameBoardInAnother)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    std::optional<Image> first = Shot();
    ASSERT_TRUE(first);
    const std::vector<TileFace> dealt = PuzzleFaces(*layout, *first);

    std::optional<WindowInfo> alert = ChooseWindowFromMenu(1, {kPuzzleNumberRow}, {kFreshPlayRows});
    ASSERT_TRUE(alert) << "Puzzle Number showed nothing";
    ASSERT_TRUE(PressKeys("c"));
    EXPECT_TRUE(WaitForWindowGone(alert->id));
    const std::string number = ClipboardText();
    ASSERT_TRUE(number.size() > 2 && number.compare(0, 2, "3-") == 0 &&
                std::all_of(number.begin() + 2, number.end(),
                            [](unsigned char c) { return std::isdigit(c) != 0; }))
        << "clipboard: " << number;
    ASSERT_EQ(StopGame(SIGTERM), 0);

    // Another copy deals a board of its own, until the number is typed into it.
    layout = StartFreshGame();
    ASSERT_TRUE(layout);
    std::optional<Image> second = Shot();
    ASSERT_TRUE(second);
    EXPECT_NE(PuzzleFaces(*layout, *second), dealt) << "two copies dealt alike by chance";
    std::optional<WindowInfo> field =
        ChooseWindowFromMenu(1, {kPlayPuzzleNumberRow}, {kFreshPlayRows});
    ASSERT_TRUE(field) << "Play Puzzle Number showed nothing";
    for (char c : number)
        ASSERT_TRUE(PressKeys(KeyFor(c))) << c;
    ASSERT_TRUE(PressKeys("Return"));
    EXPECT_TRUE(WaitForWindowGone(field->id));
    Image last;
    EXPECT_TRUE(
        WaitForShot([&](const Image& shot) { return PuzzleFaces(*layout, shot) == dealt; }, &last))
        << "the number " << number << " dealt another board";
}

TEST_F(PuzzleNumbers, CtrlRightMovesThePlacedTilesAndUndoTakesItBack)
{
    std::optional<BoardLayout> layout = StartFreshGame();
    ASSERT_TRUE(layout);
    const std::optional<TileFace> placed = PlaceTile(*layout, 0, 0, 1, 1);
    ASSERT_TRUE(placed);
    ASSERT_TRUE(PressKeys("ctrl+Right"));
    EXPECT_TRUE(WaitForCells(
        *layout, {{Side::kBoard, 1, 1, TileFace::Empty()}, {Side::kBoard, 1, 2, *placed}}));
    // The right column holds the tile now: another Ctrl+Right changes nothing.
    ASSERT_TRUE(PressKeys("ctrl+Right"));
    ASSERT_TRUE(PressKeys("ctrl+z"));
    EXPECT_TRUE(WaitForCells(
        *layout, {{Side::kBoard, 1, 2, TileFace::Empty()}, {Side::kBoard, 1, 1, *placed}}));
}

TEST_F(PuzzleNumbers, AWinASolveAndAWinAreCountedInTheStatistics)
{
    std::optional<BoardLayout> layout;
    std::optional<WindowInfo> picture = StartAndWinToPicture(&layout);
    ASSERT_TRUE(picture);
    // Ctrl+N takes the won time (and its check mark) off the clock; a game without a move is
    // not counted.
    ASSERT_TRUE(CloseAndStartAfresh(*picture, "Escape"));

    // Solve asks first; S answers it.
    std::optional<WindowInfo> question = ChooseWindowFromMenu(1, {kSolveRow}, {kFreshPlayRows});
    ASSERT_TRUE(question) << "Solve asked nothing";
    ASSERT_TRUE(CloseAndStartAfresh(*question, "s"));

    std::optional<std::vector<WindowInfo>> before = WinBoard(*layout);
    ASSERT_TRUE(before);
    picture = WaitForWinPicture(*before);
    ASSERT_TRUE(picture) << "after the third game";
    ASSERT_TRUE(CloseAndStartAfresh(*picture, "Escape"));

    // The Statistics alert opens and closes on Escape.
    std::optional<WindowInfo> alert = ChooseWindowFromMenu(1, {kStatisticsRow}, {kFreshPlayRows});
    ASSERT_TRUE(alert) << "Statistics showed nothing";
    ASSERT_TRUE(PressKeys("Escape"));
    EXPECT_TRUE(WaitForWindowGone(alert->id));

    // Three played, two won, the streak of the last win alone, both without hints.
    ASSERT_EQ(StopGame(SIGTERM), 0);
    std::ifstream file(SettingsPath(), std::ios::binary);
    const std::string stored((std::istreambuf_iterator<char>(file)), {});
    BMessage settings;
    ASSERT_EQ(settings.Unflatten(stored.data(), stored.size()), B_OK);
    std::vector<int32> values;
    int32 value = 0;
    for (int32 i = 0; settings.FindInt32("stats3", i, &value) == B_OK; i++)
        values.push_back(value);
    ASSERT_EQ(values.size(), 7u) << "no statistics of Beginner in the settings";
    // Played, won, streak, best streak, without hints; then the seconds, which depend on the
    // machine.
    EXPECT_EQ(std::vector<int32>(values.begin(), values.begin() + 5),
              (std::vector<int32>{3, 2, 1, 1, 2}));
    EXPECT_GE(values[6], 0);
}

} // namespace
