// The session ending under the game: the X server going away, or a closed terminal's SIGHUP.
// Either way the player's choices are written before the game ends.
#include "GameTest.h"

#include "Command.h"

#include <Message.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <sys/wait.h>

namespace {

using SessionEnd = GameTest;

constexpr size_t kGameItems = 6;
constexpr int kDifficulty = 1;

// Decodes the settings file as a flattened BMessage. Gives -1 when that fails or gridsize is
// absent, so a lost save cannot equal an expected size.
int StoredGridSize(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    BMessage settings;
    int8 size = 0;
    if (settings.Unflatten(bytes.data(), bytes.size()) != B_OK ||
        settings.FindInt8("gridsize", &size) != B_OK)
        return -1;
    return size;
}

TEST_F(SessionEnd, TheXServerGoingAwayStillSavesTheSettings)
{
    ASSERT_TRUE(StartFreshGame());
    // Entry 4 gives a 7 by 7 grid and entry 1, in the next test, 4 by 4: the index plus 3.
    ASSERT_TRUE(ChooseFromGameMenu({kDifficulty, 4}, {kGameItems, 5}));
    // Seeing the new board first ensures the choice has taken effect before the display goes.
    ASSERT_TRUE(WaitForFreshGame(7, 60));
    EndXServer();
    std::optional<int> status = WaitGameExit(std::chrono::seconds(10));
    ASSERT_TRUE(status) << "the game did not end without its display";
    // A lost display must still end in an ordinary exit, with status 1; death by a signal fails
    // WIFEXITED.
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 1) << *status;
    EXPECT_EQ(StoredGridSize(SettingsPath()), 7) << GameLog();
}

TEST_F(SessionEnd, SighupSavesTheSettingsLikeSigterm)
{
    ASSERT_TRUE(StartFreshGame());
    ASSERT_TRUE(ChooseFromGameMenu({kDifficulty, 1}, {kGameItems, 5}));
    ASSERT_TRUE(WaitForFreshGame(4, 60));
    const int status = StopGame(SIGHUP);
    // Unlike the lost display, a hangup counts as a clean end: status 0.
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(StoredGridSize(SettingsPath()), 4);
}

// Another program destroying the window (xdotool's windowclose) counts as closing it: the
// game saves and ends as usual, and the window's errors that follow are expected ones.
TEST_F(SessionEnd, AWindowDestroyedByAnotherProgramSavesAndQuits)
{
    ASSERT_TRUE(StartFreshGame());
    ASSERT_TRUE(ChooseFromGameMenu({kDifficulty, 4}, {kGameItems, 5}));
    ASSERT_TRUE(WaitForFreshGame(7, 60));
    const std::optional<WindowInfo> window = GameWindow();
    ASSERT_TRUE(window);
    ExpectGameEnd();
    ASSERT_TRUE(Command::Succeeds({"xdotool", "windowclose", std::to_string(window->id)}));
    std::optional<int> status = WaitGameExit(std::chrono::seconds(10));
    ASSERT_TRUE(status) << "the game kept running without its window\n" << GameLog();
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << *status;
    EXPECT_EQ(StoredGridSize(SettingsPath()), 7) << GameLog();
    EXPECT_EQ(GameLog().find("X error"), std::string::npos) << GameLog();
}

} // namespace
