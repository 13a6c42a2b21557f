// The settings file: written when the game quits (Ctrl+Q or SIGTERM), read at the next start
// for the board size, the tile size, the window's place and the background; a damaged file
// gives the defaults.
#include "../common/FileContents.h"
#include "Desktop.h"
#include "GameTest.h"
#include "Player.h"

#include <Message.h>

#include <Message.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

namespace {

using Persistence = GameTest;

// Each test sets the game up through its menus, ends it, then starts it again in the same settings
// folder and judges the new window by its place and pixels. The end of the process is waited for
// before the file is looked at, because the file is written on the way out. Non-default sizes are
// checked after a restart with StartGame followed by WaitForFreshGame for the expected grid and
// tile size.
constexpr size_t kGameItems = 6;
// Rows of the Game menu, counted from 0. ChooseFromGameMenu takes the row to pick in each menu on
// the path, then the number of rows expected in each of those menus.
constexpr int kDifficulty = 1, kTileSize = 2, kBackground = 3;

bool ExitedWithZero(int status)
{
    // WEXITSTATUS has a meaning only after a normal exit, so a game killed by a signal must be
    // ruled out first.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// How many best times of the size the settings file holds; -1 when it is not a valid file.
int BestTimesStored(const std::string& path, int size)
{
    const std::string bytes = ReadFileText(path);
    BMessage settings;
    if (settings.Unflatten(bytes.data(), bytes.size()) != B_OK)
        return -1;
    const std::string key = "best" + std::to_string(size);
    int count = 0;
    int32 seconds;
    while (settings.FindInt32(key.c_str(), count, &seconds) == B_OK)
        count++;
    return count;
}

TEST_F(Persistence, CtrlQSavesTheSettingsAndTheNextStartRestoresThem)
{
    std::vector<std::string> files = BackgroundFiles();
    ASSERT_FALSE(files.empty()) << "no pictures in " << BackgroundsFolder();
    std::optional<Image> picture = Image::Load(BackgroundsFolder() + "/" + files.back());
    ASSERT_TRUE(picture);

    ASSERT_TRUE(StartFreshGame());
    // Easy (4 by 4), Large tiles (75), the last picture, and a new place for the window.
    ASSERT_TRUE(ChooseFromGameMenu({kDifficulty, 1}, {kGameItems, 5}));
    ASSERT_TRUE(WaitForFreshGame(4, 60));
    ASSERT_TRUE(ChooseFromGameMenu({kTileSize, 2}, {kGameItems, 4}));
    ASSERT_TRUE(WaitForFreshGame(4, 75));
    ASSERT_TRUE(
        ChooseFromGameMenu({kBackground, int(files.size())}, {kGameItems, 1 + files.size()}));
    ASSERT_TRUE(MoveGameWindow(160, 120));
    // Nothing is written before the game ends.
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));

    ASSERT_TRUE(PressKeys("ctrl+q"));
    std::optional<int> status = WaitGameExit();
    ASSERT_TRUE(status) << "Ctrl+Q did not end the game";
    EXPECT_TRUE(ExitedWithZero(*status)) << ChildProcess::Describe(*status);
    ASSERT_TRUE(std::filesystem::exists(SettingsPath())) << "no settings file was written";

    ASSERT_TRUE(StartGame());
    std::optional<BoardLayout> layout = WaitForFreshGame(4, 75);
    ASSERT_TRUE(layout);
    std::optional<WindowInfo> window = GameWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->x, 160);
    EXPECT_EQ(window->y, 120);
    double tiled = 0;
    EXPECT_TRUE(WaitForShot([&](const Image& shot) {
        tiled = TiledFraction(shot, *layout, *window, *picture);
        return tiled > 0.98;
    })) << files.back()
        << " covers only " << tiled << " of the background after the restart";
}

// Two copies share the settings file: the one that quits last, without a win of its own,
// keeps the win of the one that quit first.
TEST_F(Persistence, TwoCopiesKeepTheWinOfTheOneThatQuitFirst)
{
    ChildProcess other;
    const unsigned long otherWindow = StartOtherCopy(&other);
    ASSERT_NE(otherWindow, 0u);
    // Out of the way of the test's own copy, which opens where this one did.
    ASSERT_TRUE(Desktop::Move(otherWindow, 700, 560));
    ASSERT_TRUE(WaitForShot([&](const Image&) {
        std::optional<WindowInfo> moved = Desktop::Query(otherWindow);
        return moved && moved->x == 700 && moved->y == 560;
    })) << "the other copy did not move";

    std::optional<BoardLayout> layout;
    ASSERT_TRUE(StartWinAndClosePicture(&layout));
    ASSERT_EQ(StopGame(SIGTERM), 0);
    ASSERT_EQ(BestTimesStored(SettingsPath(), 3), 1) << "the winner did not store its time";

    const int status = other.Stop(SIGTERM, kWait);
    EXPECT_TRUE(ExitedWithZero(status)) << ChildProcess::Describe(status);
    EXPECT_EQ(BestTimesStored(SettingsPath(), 3), 1)
        << "the copy that quit last lost the other's win";
}

TEST_F(Persistence, ADamagedSettingsFileGivesTheDefaults)
{
    // A real settings file of a 7 by 7 game, so that the defaults cannot come from it.
    ASSERT_TRUE(StartFreshGame());
    ASSERT_TRUE(ChooseFromGameMenu({kDifficulty, 4}, {kGameItems, 5}));
    ASSERT_TRUE(WaitForFreshGame(7, 60));
    ASSERT_TRUE(PressKeys("ctrl+q"));
    std::optional<int> status = WaitGameExit();
    ASSERT_TRUE(status && ExitedWithZero(*status));
    const std::string saved = ReadFileText(SettingsPath());
    // More than 8 bytes means that half the file still holds at least 4, and that the four flipped
    // bytes exist.
    ASSERT_GT(saved.size(), 8u);

    struct Damage
    {
        const char* what;
        std::string bytes;
    };
    std::string flipped = saved;
    // Inverting all the bits changes a byte whatever its value, so the first four are sure to
    // differ from the saved ones.
    for (size_t i = 0; i < 4; i++)
        flipped[i] = char(~flipped[i]);
    const Damage damages[] = {
        {"cut in half", saved.substr(0, saved.size() / 2)},
        {"a wrong signature", flipped},
        {"plain text", "gridsize=7\ntilesize=100\n"},
        {"empty", ""},
    };
    // Every round overwrites the file that the previous round's quit wrote, so the cases do not
    // depend on one another.
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        WriteFileText(SettingsPath(), damage.bytes);
        ASSERT_TRUE(StartFreshGame());
        std::optional<WindowInfo> window = GameWindow();
        ASSERT_TRUE(window);
        // 100, 100 is the default corner.
        EXPECT_EQ(window->x, 100);
        EXPECT_EQ(window->y, 100);
        ASSERT_TRUE(PressKeys("ctrl+q"));
        status = WaitGameExit();
        ASSERT_TRUE(status) << "Ctrl+Q did not end the game";
        EXPECT_TRUE(ExitedWithZero(*status)) << ChildProcess::Describe(*status);
        // The quit wrote a sound file again.
        EXPECT_NE(ReadFileText(SettingsPath()), damage.bytes);
    }
}

TEST_F(Persistence, SigtermEndsTheGameCleanlyWithItsSettingsSaved)
{
    ASSERT_TRUE(StartFreshGame());
    // Hard: 6 by 6.
    ASSERT_TRUE(ChooseFromGameMenu({kDifficulty, 3}, {kGameItems, 5}));
    ASSERT_TRUE(WaitForFreshGame(6, 60));

    // StopGame itself fails the test if the game has to be killed, so the status here tells how
    // the game answered the signal.
    int status = StopGame(SIGTERM);
    EXPECT_TRUE(ExitedWithZero(status)) << ChildProcess::Describe(status);
    ASSERT_TRUE(std::filesystem::exists(SettingsPath())) << "SIGTERM left no settings file";

    ASSERT_TRUE(StartGame());
    EXPECT_TRUE(WaitForFreshGame(6, 60));
}

// Under a window manager that puts a frame around the window, the content's top-left is the
// corner written at quit and the one the next start asks for, so the window does not creep
// one title bar lower at every start.
TEST_F(Persistence, ThreeStartsInARowGiveTheSameCorner)
{
    ASSERT_TRUE(StartFreshGame());
    ASSERT_TRUE(MoveGameWindow(240, 180));
    for (int start = 1; start <= 3; start++) {
        SCOPED_TRACE("start " + std::to_string(start));
        if (start > 1) {
            ASSERT_TRUE(StartFreshGame());
        }
        std::optional<WindowInfo> window = GameWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(window->x, 240);
        EXPECT_EQ(window->y, 180);
        ASSERT_TRUE(ExitedWithZero(StopGame(SIGTERM)));
        BMessage saved;
        const std::string bytes = ReadFileText(SettingsPath());
        ASSERT_EQ(saved.Unflatten(bytes.data(), ssize_t(bytes.size())), B_OK);
        BPoint corner;
        ASSERT_EQ(saved.FindPoint("corner", &corner), B_OK);
        EXPECT_EQ(corner, BPoint(240, 180));
    }
}

} // namespace
