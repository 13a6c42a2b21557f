// A backgrounds folder that holds every kind of entry: each one is an item, labelled by the
// game's rule, and choosing one that is no readable picture changes nothing and never blocks.
#include "GameHarness.h"

#include <GameMessages.h>

#include <TileView.h>
#include <View.h>
#include <Window.h>

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>
#include <vector>

namespace {

// The item label: cut at the last dot unless that dot is the first character.
std::string Label(const std::string& name)
{
    const size_t dot = name.rfind('.');
    return dot != std::string::npos && dot >= 1 ? name.substr(0, dot) : name;
}

// Only these hold whole pictures; the unreadable one counts when we may read it (as root).
bool IsPicture(const std::string& folder, const std::string& name)
{
    if (name == "good.png" || name == "rocks.jpg" || name == "caf\xe9.png")
        return true;
    return name == "unreadable.png" && access((folder + "/" + name).c_str(), R_OK) == 0;
}

// A few pixels of the gap between the two grids, where only the background shows.
std::vector<uint32> GapPixels(const GameHarness& game)
{
    const BoardCopy board = game.Board();
    game.Window()->Lock();
    const BRect first = board.leftViews[0]->Frame();
    const BRect last = board.leftViews[size_t(board.size - 1)]->Frame();
    game.Window()->Unlock();
    std::vector<uint32> pixels;
    for (int32 dx = 3; dx < 48; dx += 7) {
        for (int32 dy = 0; dy < int32(first.Height()); dy += 9) {
            const rgb_color c =
                BPrivate::ReadPixel(game.WindowId(), int32(last.right) + dx, int32(first.top) + dy);
            pixels.push_back(uint32(c.red) << 16 | uint32(c.green) << 8 | c.blue);
        }
    }
    return pixels;
}

TEST(OddBackgroundsFolder, EveryEntryIsAnItemAndOnlyPicturesChangeTheBackground)
{
    const std::string folder = BackgroundsBesideProgram();
    const std::vector<std::string> names = FolderEntries(folder);
    ASSERT_GE(names.size(), 15u) << "the test folder was not prepared: " << folder;

    GameHarness game;
    ASSERT_TRUE(game.Start());

    std::vector<std::string> expected = {"None", "-"};
    for (const std::string& name : names)
        expected.push_back(Label(name));
    EXPECT_EQ(game.BackgroundLabels(), expected);

    const std::vector<uint32> plain = GapPixels(game);
    for (size_t i = 0; i < names.size(); i++) {
        SCOPED_TRACE("entry " + names[i]);
        const std::string before = game.StoredBackground();
        const std::vector<uint32> pixels = GapPixels(game);
        // Choosing must come back; a reader stuck on a pipe or a device would hang here.
        ASSERT_TRUE(game.ChooseMenu({"Background", "#" + std::to_string(i + 2)}));
        if (IsPicture(folder, names[i])) {
            EXPECT_EQ(game.StoredBackground(), names[i]);
            EXPECT_NE(GapPixels(game), plain);
            ASSERT_TRUE(game.ChooseMenu({"Background", "None"}));
            EXPECT_EQ(game.StoredBackground(), "(none)");
            EXPECT_EQ(GapPixels(game), plain);
        } else {
            EXPECT_EQ(game.StoredBackground(), before);
            EXPECT_EQ(GapPixels(game), pixels);
        }
        // The game still answers the next command at once: a new game with its board.
        const BoardCopy old = game.Board();
        ASSERT_TRUE(game.ChooseMenu({"New"}));
        const BoardCopy fresh = game.Board();
        ASSERT_EQ(fresh.size, old.size);
        for (const CellContent& cell : fresh.left)
            EXPECT_TRUE(cell.empty);
    }
}

// A picture that failed to load must not replace the one in force either, and the name
// that is not UTF-8 reaches the settings file and brings its picture back at the next start.
TEST(OddBackgroundsFolder, ABadChoiceKeepsThePictureInForceAndOddNamesSurviveARestart)
{
    GameHarness game;
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ChooseMenu({"Background", "caf\xe9"}));
    ASSERT_EQ(game.StoredBackground(), "caf\xe9.png");
    const std::vector<uint32> shown = GapPixels(game);
    for (const char* label : {"pipe", "loop", "huge", "half-jpeg", "folder", "empty"}) {
        ASSERT_TRUE(game.ChooseMenu({"Background", label})) << label;
        EXPECT_EQ(game.StoredBackground(), "caf\xe9.png") << label;
        EXPECT_EQ(GapPixels(game), shown) << label;
    }
    ASSERT_TRUE(game.Quit());

    ASSERT_TRUE(game.Start());
    EXPECT_EQ(game.StoredBackground(), "caf\xe9.png");
    EXPECT_EQ(GapPixels(game), shown);
}

} // namespace
