// Puzzle numbers and shifts in the real program: the number one copy of the game puts on the
// X clipboard, typed into another copy, deals the same board there; Ctrl+Right moves the
// placed tiles and Undo takes that back.
#include "Desktop.h"
#include "GameTest.h"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using PuzzleNumbers = GameTest;

// The enabled rows of a fresh game's Play menu (Hint, Solve, Best Times, Statistics, Puzzle
// Number, Play Puzzle Number); greyed items show no dark text, so the menu reader counts only
// these.
constexpr size_t kFreshPlayRows = 6;
constexpr int kPuzzleNumberRow = 4;
constexpr int kPlayPuzzleNumberRow = 5;

std::vector<TileFace> PuzzleFaces(const BoardLayout& layout, const Image& shot)
{
    std::vector<TileFace> faces;
    for (int cell = 0; cell < 9; cell++)
        faces.push_back(layout.Read(shot, BoardLayout::Side::kPuzzle, cell / 3, cell % 3));
    return faces;
}

// What the display's clipboard holds, read by another client as a paste would.
std::string ClipboardText(const std::string& display)
{
    std::string command = "DISPLAY=" + display + " timeout 20 xclip -o -selection clipboard";
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[128];
        while (fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        pclose(pipe);
    }
    return text;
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

    std::vector<WindowInfo> before = Desktop::Windows();
    ASSERT_TRUE(ChooseFromMenu(1, {kPuzzleNumberRow}, {kFreshPlayRows}));
    std::optional<WindowInfo> alert = WaitForNewWindow(before);
    ASSERT_TRUE(alert) << "Puzzle Number showed nothing";
    ASSERT_TRUE(PressKeys("c"));
    EXPECT_TRUE(WaitForWindowGone(alert->id));
    const std::string number = ClipboardText(DisplayName());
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
    before = Desktop::Windows();
    ASSERT_TRUE(ChooseFromMenu(1, {kPlayPuzzleNumberRow}, {kFreshPlayRows}));
    std::optional<WindowInfo> field = WaitForNewWindow(before);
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

} // namespace
