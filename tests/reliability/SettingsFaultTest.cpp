// Saves that fail or are cut short: at every step of the file replacement, on a full disk,
// into a folder we may not write, over a folder or a link, killed half-way, or two copies of
// the game at once. Afterwards the file holds the previous settings or the whole new ones,
// and the game starts with valid settings.
#include "GameHarness.h"

#include <Preferences.h>
#include <TileView.h>

#include <AtomicFile.h>
#include <Message.h>
#include <OS.h>

#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using BPrivate::FileStep;

namespace {

std::string ReadBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Flat(const BMessage& message)
{
    std::string bytes(size_t(message.FlattenedSize()), '\0');
    EXPECT_EQ(message.Flatten(bytes.data(), ssize_t(bytes.size())), B_OK);
    return bytes;
}

void WriteBytes(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
}

// Settings as a player's earlier game left them, with a field of a newer version.
BMessage Previous()
{
    BMessage settings(FourCC("QdrL"));
    settings.AddInt8("gridsize", 5);
    settings.AddInt8("tilesize", 75);
    settings.AddPoint("corner", BPoint(40, 30));
    settings.AddString("kept", "from an earlier version");
    return settings;
}

// The game starts with these settings, or dies trying: a valid board of the stored size.
void ExpectStartsWith(GameHarness& game, int32 gridSize)
{
    ASSERT_TRUE(game.Start());
    const BoardCopy board = game.Board();
    EXPECT_EQ(board.size, gridSize);
    for (const CellContent& cell : board.left)
        EXPECT_TRUE(cell.empty);
    ASSERT_TRUE(game.Quit());
}

// Names in the settings folder other than the settings file: temporaries left behind.
int32 Leftovers(const std::string& folder)
{
    int32 count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename() != "Quadrel")
            count++;
    }
    return count;
}

struct Fault
{
    const char* name;
    FileStep step;
    int error;
};

class InterruptedSaveTest : public ::testing::TestWithParam<Fault>
{
};

// The game is told to save with a fault armed at one step; a step may run more than once
// (writes), so the fault is tried at each of the first calls in turn.
TEST_P(InterruptedSaveTest, LeavesThePreviousSettingsOrTheWholeNewOnes)
{
    const Fault fault = GetParam();
    const std::string previous = Flat(Previous());
    for (int nth = 1; nth <= (fault.step == FileStep::Write ? 4 : 1); nth++) {
        SCOPED_TRACE("fault at call " + std::to_string(nth));
        GameHarness game;
        WriteBytes(game.SettingsPath(), previous);
        ASSERT_TRUE(game.Start());
        ASSERT_TRUE(game.ChooseMenu({"Difficulty", "Master"}));
        BPrivate::InjectFileFault(fault.step, nth, fault.error);
        ASSERT_TRUE(game.Quit());
        BPrivate::ClearFileFaults();

        const std::string now = ReadBytes(game.SettingsPath());
        BMessage loaded;
        ASSERT_EQ(loaded.Unflatten(now.data(), now.size()), B_OK);
        int8 size = 0;
        ASSERT_EQ(loaded.FindInt8("gridsize", &size), B_OK);
        if (nth == 1)
            EXPECT_EQ(now, previous) << "the first call failed, so nothing may have changed";
        else
            EXPECT_TRUE(now == previous || size == 7);
        EXPECT_EQ(Leftovers(game.ConfigFolder()), 0);
        ExpectStartsWith(game, size);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryStep, InterruptedSaveTest,
                         ::testing::Values(Fault{"CreateNoPermission", FileStep::Create, EACCES},
                                           Fault{"CreateReadOnlyDisk", FileStep::Create, EROFS},
                                           Fault{"CreateDiskFull", FileStep::Create, ENOSPC},
                                           Fault{"WriteDiskFull", FileStep::Write, ENOSPC},
                                           Fault{"WriteIoError", FileStep::Write, EIO},
                                           Fault{"SyncDiskFull", FileStep::Sync, ENOSPC},
                                           Fault{"SyncIoError", FileStep::Sync, EIO},
                                           Fault{"RenameNoPermission", FileStep::Rename, EACCES},
                                           Fault{"RenameIoError", FileStep::Rename, EIO}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFaults, WithoutAFaultTheNewSettingsArriveWhole)
{
    GameHarness game;
    WriteBytes(game.SettingsPath(), Flat(Previous()));
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ChooseMenu({"Difficulty", "Master"}));
    ASSERT_TRUE(game.Quit());
    BMessage loaded;
    const std::string now = ReadBytes(game.SettingsPath());
    ASSERT_EQ(loaded.Unflatten(now.data(), now.size()), B_OK);
    int8 size = 0;
    EXPECT_EQ(loaded.FindInt8("gridsize", &size), B_OK);
    EXPECT_EQ(size, 7);
    EXPECT_TRUE(loaded.HasData("kept", B_STRING_TYPE));
    ExpectStartsWith(game, 7);
}

// Real permissions, where they bind: a settings folder we may not write to.
TEST(SettingsFaults, AnUnwritableFolderKeepsTheOldFile)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root; the Create fault above stands in";
    GameHarness game;
    const std::string previous = Flat(Previous());
    WriteBytes(game.SettingsPath(), previous);
    ASSERT_TRUE(game.Start());
    ASSERT_TRUE(game.ChooseMenu({"Difficulty", "Master"}));
    chmod(game.ConfigFolder().c_str(), 0500);
    ASSERT_TRUE(game.Quit());
    chmod(game.ConfigFolder().c_str(), 0700);
    EXPECT_EQ(ReadBytes(game.SettingsPath()), previous);
    ExpectStartsWith(game, 5);
}

enum class Replacement
{
    Folder,
    DanglingLink,
    LinkLoop,
    LinkToAFile
};

struct ReplacedCase
{
    const char* name;
    Replacement kind;
};

class ReplacedSettingsFileTest : public ::testing::TestWithParam<ReplacedCase>
{
};

// Something else stands where the settings file should be. The game starts with the
// defaults (or the linked file's settings) and its save either lands whole or not at all.
TEST_P(ReplacedSettingsFileTest, TheGameStartsAndSavesOrKeepsWhatIsThere)
{
    GameHarness game;
    const std::string path = game.SettingsPath();
    const std::string elsewhere = game.ConfigFolder() + "/elsewhere";
    switch (GetParam().kind) {
    case Replacement::Folder:
        fs::create_directory(path);
        break;
    case Replacement::DanglingLink:
        fs::create_symlink("nowhere", path);
        break;
    case Replacement::LinkLoop:
        fs::create_symlink("Quadrel", path);
        break;
    case Replacement::LinkToAFile:
        WriteBytes(elsewhere, Flat(Previous()));
        fs::create_symlink("elsewhere", path);
        break;
    }
    const bool linked = GetParam().kind == Replacement::LinkToAFile;
    ASSERT_TRUE(game.Start());
    EXPECT_EQ(game.Board().size, linked ? 5 : 3);
    ASSERT_TRUE(game.ChooseMenu({"Difficulty", "Hard"}));
    ASSERT_TRUE(game.Quit());

    BMessage loaded;
    switch (GetParam().kind) {
    case Replacement::Folder:
        // Nothing may be written over a folder: it stays, and the next start has defaults.
        EXPECT_TRUE(fs::is_directory(path));
        ExpectStartsWith(game, 3);
        return;
    case Replacement::DanglingLink:
    case Replacement::LinkLoop:
        // The broken link is replaced by a real file with the whole new settings.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        break;
    case Replacement::LinkToAFile:
        // The link stays and the file it names gets the settings.
        EXPECT_TRUE(fs::is_symlink(fs::symlink_status(path)));
        {
            const std::string target = ReadBytes(elsewhere);
            ASSERT_EQ(loaded.Unflatten(target.data(), target.size()), B_OK);
            EXPECT_TRUE(loaded.HasData("kept", B_STRING_TYPE));
        }
        break;
    }
    const std::string now = ReadBytes(path);
    ASSERT_EQ(loaded.Unflatten(now.data(), now.size()), B_OK);
    int8 size = 0;
    EXPECT_EQ(loaded.FindInt8("gridsize", &size), B_OK);
    EXPECT_EQ(size, 6);
    ExpectStartsWith(game, 6);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ReplacedSettingsFileTest,
                         ::testing::Values(ReplacedCase{"Folder", Replacement::Folder},
                                           ReplacedCase{"DanglingLink", Replacement::DanglingLink},
                                           ReplacedCase{"LinkLoop", Replacement::LinkLoop},
                                           ReplacedCase{"LinkToAFile", Replacement::LinkToAFile}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two versions of the settings of different lengths, so a torn file could not pass for one.
BMessage Version(int which)
{
    BMessage settings = Previous();
    settings.ReplaceInt8("gridsize", int8(which == 0 ? 4 : 6));
    settings.AddString("padding", std::string(which == 0 ? 10 : 70000, 'x').c_str());
    return settings;
}

// A process saving in a loop is killed with SIGKILL at a random moment, many times over.
TEST(SettingsFaults, AKilledSaveLeavesOneOfTheWholeVersions)
{
    GameHarness folder;
    const std::string path = folder.SettingsPath();
    const std::string versions[2] = {Flat(Version(0)), Flat(Version(1))};
    WriteBytes(path, versions[0]);
    std::mt19937 random(1234);
    int32 leftovers = 0;
    for (int round = 0; round < 150; round++) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; i++) {
                gPreferences = Version(i % 2);
                SavePreferences(path.c_str());
            }
        }
        usleep(useconds_t(random() % 4000));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string now = ReadBytes(path);
        ASSERT_TRUE(now == versions[0] || now == versions[1])
            << "round " << round << ": " << now.size() << " bytes, neither version";
        // A temporary the killed process had open stays behind; it is never read.
        for (const auto& entry : fs::directory_iterator(folder.ConfigFolder())) {
            if (entry.path().filename() != "Quadrel") {
                leftovers++;
                fs::remove(entry.path());
            }
        }
    }
    RecordProperty("temporaries_left_by_kills", leftovers);
    std::printf("%d temporaries left behind by 150 kills\n", int(leftovers));
    ExpectStartsWith(folder, ReadBytes(path) == versions[0] ? 4 : 6);
}

using Children = std::array<pid_t, 2>;

// Forks two children, which 0 and 1, that run body and end with its result as their status
// through end (ExitAsUsual, or _exit to skip the process's exit handlers). A pid of -1 where
// fork failed.
Children StartTwo(void (*end)(int), const std::function<int(int which)>& body)
{
    Children children{-1, -1};
    for (int which = 0; which < 2; which++) {
        children[size_t(which)] = fork();
        if (children[size_t(which)] == 0)
            end(body(which));
    }
    return children;
}

[[noreturn]] void ExitAsUsual(int status)
{
    std::exit(status);
}

// Waits for both children; each must have exited with status 0.
void ExpectBothSucceed(const Children& children, int round)
{
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
            << "round " << round << " status " << status;
    }
}

// Two processes save to the same file at the same moment, many rounds: one whole file wins.
TEST(SettingsFaults, TwoWritersAtOnceLeaveOneWholeFile)
{
    GameHarness folder;
    const std::string path = folder.SettingsPath();
    const std::string versions[2] = {Flat(Version(0)), Flat(Version(1))};
    for (int round = 0; round < 40; round++) {
        int go[2];
        ASSERT_EQ(pipe(go), 0);
        const Children children = StartTwo(_exit, [&](int which) {
            close(go[1]);
            gPreferences = Version(which);
            char byte;
            if (read(go[0], &byte, 1) != 0)
                return 3;
            // Each saves a few times so that their saves overlap for sure.
            for (int i = 0; i < 10; i++) {
                if (SavePreferences(path.c_str()) != B_OK)
                    return 1;
            }
            return 0;
        });
        ASSERT_TRUE(children[0] > 0 && children[1] > 0) << "fork failed";
        close(go[0]);
        close(go[1]); // both start at once when the pipe closes
        ExpectBothSucceed(children, round);
        const std::string now = ReadBytes(path);
        ASSERT_TRUE(now == versions[0] || now == versions[1]) << "round " << round;
        EXPECT_EQ(Leftovers(folder.ConfigFolder()), 0) << "round " << round;
    }
}

// Two copies of the whole game in folder's config folder start, each runs prepare (0 when it
// went well, else the status to exit with), and once both are ready they quit at the same
// moment. Both must exit with status 0; loaded then holds the settings file they left.
void QuitTwoGamesAtOnce(GameHarness& folder, int round,
                        const std::function<int(GameHarness& game, int which)>& prepare,
                        BMessage& loaded)
{
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const Children children = StartTwo(ExitAsUsual, [&](int which) {
        close(ready[0]);
        close(go[1]);
        int code = 0;
        GameHarness game(folder.ConfigFolder());
        if (!game.Start())
            code = 1;
        else
            code = prepare(game, which);
        const char byte = 1;
        if (write(ready[1], &byte, 1) != 1)
            code = 4;
        char wait;
        if (read(go[0], &wait, 1) != 0)
            code = 5;
        if (!game.Quit())
            code = 6;
        return code;
    });
    ASSERT_TRUE(children[0] > 0 && children[1] > 0) << "fork failed";
    close(ready[1]);
    close(go[0]);
    char byte;
    for (int i = 0; i < 2; i++)
        ASSERT_EQ(read(ready[0], &byte, 1), 1) << "round " << round;
    close(go[1]);
    close(ready[0]);
    ExpectBothSucceed(children, round);
    const std::string now = ReadBytes(folder.SettingsPath());
    ASSERT_EQ(loaded.Unflatten(now.data(), now.size()), B_OK) << "round " << round;
}

// Two copies of the whole game, each with its own change, are closed at the same moment.
TEST(SettingsFaults, TwoGamesQuittingAtOnceLeaveOneValidFile)
{
    GameHarness folder;
    const std::string path = folder.SettingsPath();
    for (int round = 0; round < 8; round++) {
        BMessage loaded;
        ASSERT_NO_FATAL_FAILURE(QuitTwoGamesAtOnce(
            folder, round,
            [](GameHarness& game, int which) {
                return game.ChooseMenu({"Difficulty", which == 0 ? "Hard" : "Master"}) ? 0 : 2;
            },
            loaded));
        int8 size = 0;
        ASSERT_EQ(loaded.FindInt8("gridsize", &size), B_OK);
        EXPECT_TRUE(size == 6 || size == 7) << int(size);
        EXPECT_EQ(Leftovers(folder.ConfigFolder()), 0);
    }
    BMessage loaded;
    const std::string now = ReadBytes(path);
    int8 size = 0;
    ASSERT_EQ(loaded.Unflatten(now.data(), now.size()), B_OK);
    loaded.FindInt8("gridsize", &size);
    ExpectStartsWith(folder, size);
}

// Plays the board home tile by tile (a tile already home stays) and clicks the win picture
// away; false when a drag did not take or no picture came.
bool WinTheBoard(GameHarness& game)
{
    const BoardCopy start = game.Board();
    for (uint16 id = 0; id < start.left.size(); id++) {
        const BoardCopy board = game.Board();
        if (!board.left[id].empty && board.left[id].id == id)
            continue;
        TileView* source = nullptr;
        for (size_t i = 0; i < board.right.size(); i++) {
            if (!board.right[i].empty && board.right[i].id == id)
                source = board.rightViews[i];
        }
        if (source == nullptr ||
            !game.Drag(game.ScreenCenter(source), game.ScreenCenter(board.leftViews[id])))
            return false;
    }
    BPrivate::HeadlessWindow picture;
    return BPrivate::FindShownModalWindow(&picture) &&
           game.Click(picture.frame.LeftTop() + BPoint(20, 20));
}

std::vector<int32> BestTimesOf(const BMessage& settings, const char* key)
{
    std::vector<int32> times;
    int32 seconds = 0;
    for (int32 i = 0; settings.FindInt32(key, i, &seconds) == B_OK; i++)
        times.push_back(seconds);
    return times;
}

// Two copies of the game share the file; each wins a game of its own (one of them after a
// hint, so the two times differ) and both quit at the same moment. The file then holds both
// wins, not only the last copy's.
TEST(SettingsFaults, TwoGamesQuittingAtOnceKeepBothWins)
{
    GameHarness folder;
    const std::string path = folder.SettingsPath();
    for (int round = 0; round < 50; round++) {
        fs::remove(path);
        BMessage loaded;
        ASSERT_NO_FATAL_FAILURE(QuitTwoGamesAtOnce(
            folder, round,
            [](GameHarness& game, int which) {
                if (which == 1 && !game.ChooseMenuOf(1, {"Hint (+30 s)"}))
                    return 2;
                return WinTheBoard(game) ? 0 : 3;
            },
            loaded));
        const std::vector<int32> times = BestTimesOf(loaded, "best3");
        ASSERT_EQ(times.size(), 2u) << "round " << round;
        EXPECT_LT(times[0], 30) << "round " << round;
        EXPECT_GE(times[1], 30) << "round " << round;
        EXPECT_EQ(Leftovers(folder.ConfigFolder()), 0) << "round " << round;
    }
}

} // namespace
