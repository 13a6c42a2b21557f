// Loading and saving gPreferences: null paths, damaged files, extra fields, the lock, and
// saves that fail part-way.
#include "../common/FlattenedBytes.h"
#include "../common/FileContents.h"
#include "../platform/storage/EnvironmentGuard.h"
#include "../platform/storage/TempFolder.h"

#include <AtomicFile.h>
#include <DataIO.h>
#include <Preferences.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Bytes = std::vector<uint8>;

// Looks at the folder's direct entries without descending. A count of 1 after a save means the
// settings file stands alone, with no temporary beside it.
size_t EntryCount(const std::string& folder)
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

// gPreferences is one global shared by the whole process, so the fixture empties it before and
// after a test. The folder belongs to the fixture object, which gtest builds anew for each test,
// so files do not carry over.
class Preferences : public ::testing::Test
{
protected:
    void SetUp() override { gPreferences = BMessage(); }
    // Runs even when an ASSERT leaves the test early, so a fault that was armed but never reached
    // cannot strike a later test.
    void TearDown() override
    {
        BPrivate::ClearFileFaults();
        gPreferences = BMessage();
    }
    // The settings the window makes on a first start.
    static BMessage Defaults()
    {
        BMessage message;
        message.AddInt8("gridsize", 3);
        message.AddInt8("tilesize", 60);
        message.AddPoint("corner", BPoint(100, 100));
        return message;
    }
    // Must stay declared before fPath: members are initialised in declaration order, and fPath is
    // built from this folder.
    TempFolder fFolder;
    std::string fPath = fFolder / "Quadrel";
};

TEST_F(Preferences, ASavedMessageLoadsBackWithItsCodeAndExtraFields)
{
    gPreferences = Defaults();
    gPreferences.what = FourCC("Qprf");
    gPreferences.AddString("background", "rocks.jpg");
    gPreferences.AddString("written by a newer version", "kept");
    gPreferences.AddData("unknown", FourCC("NEWT"), "\x01\x02", 2, false);
    // Flattened before the save, so the comparison below proves that the file is exactly the
    // flattened message, with nothing added around it.
    const Bytes saved = FlattenedBytes(gPreferences);
    ASSERT_EQ(SavePreferences(fPath.c_str()), B_OK);
    EXPECT_EQ(ReadFileBytes(fPath), saved);

    // Emptied first, so whatever is found after the load can only have come from the file.
    gPreferences = BMessage();
    ASSERT_EQ(LoadPreferences(fPath.c_str()), B_OK);
    EXPECT_EQ(gPreferences.what, FourCC("Qprf"));
    int8 grid = 0;
    EXPECT_EQ(gPreferences.FindInt8("gridsize", &grid), B_OK);
    EXPECT_EQ(grid, 3);
    // The next save writes the extra fields back as they came.
    gPreferences.ReplaceInt8("gridsize", 5);
    ASSERT_EQ(SavePreferences(fPath.c_str()), B_OK);
    BMessage reread;
    Bytes bytes = ReadFileBytes(fPath);
    ASSERT_EQ(reread.Unflatten(bytes.data(), bytes.size()), B_OK);
    const char* text = nullptr;
    EXPECT_EQ(reread.FindString("written by a newer version", &text), B_OK);
    EXPECT_STREQ(text, "kept");
    EXPECT_TRUE(reread.HasData("unknown", FourCC("NEWT")));
    reread.FindInt8("gridsize", &grid);
    EXPECT_EQ(grid, 5);
}

TEST_F(Preferences, NullPathsFailWithoutTakingTheLock)
{
    // Another thread holds the lock; a call that tried to take it would wait for it.
    std::mutex m;
    std::condition_variable cv;
    bool locked = false, done = false;
    std::thread holder([&] {
        // The lock is taken on a second thread because the test thread must be a stranger to it; m
        // and cv merely pass the locked and done signals between the two.
        prefsLock.Lock();
        {
            std::lock_guard<std::mutex> hold(m);
            locked = true;
        }
        cv.notify_all();
        std::unique_lock<std::mutex> wait(m);
        // The time limit turns a regression into a failure instead of a hang: a call that waits
        // for the lock gets it after 5 seconds, and the check against 2 seconds then fails.
        cv.wait_for(wait, std::chrono::seconds(5), [&] { return done; });
        prefsLock.Unlock();
    });
    {
        std::unique_lock<std::mutex> wait(m);
        // Without this wait the two calls could run before the holder has the lock, and the test
        // would pass without proving anything.
        cv.wait(wait, [&] { return locked; });
    }
    gPreferences = Defaults();
    const Bytes before = FlattenedBytes(gPreferences);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(LoadPreferences(nullptr), B_ERROR);
    EXPECT_EQ(SavePreferences(nullptr), B_ERROR);
    auto waited = std::chrono::steady_clock::now() - start;
    {
        // done changes under m so that the holder cannot miss the notification between testing its
        // condition and going to sleep.
        std::lock_guard<std::mutex> hold(m);
        done = true;
    }
    cv.notify_all();
    // Joined before the checks, since the thread uses m, cv and the flags by reference and they
    // must outlive it.
    holder.join();
    EXPECT_LT(waited, std::chrono::seconds(2));
    EXPECT_EQ(FlattenedBytes(gPreferences), before);
}

TEST_F(Preferences, AMissingFileIsAnErrorAndChangesNothing)
{
    gPreferences = Defaults();
    const Bytes before = FlattenedBytes(gPreferences);
    EXPECT_EQ(LoadPreferences((fFolder / "absent").c_str()), B_ENTRY_NOT_FOUND);
    // The folder itself is given as the path, which must give its own error rather than pass for a
    // missing file.
    EXPECT_EQ(LoadPreferences(fFolder.Path().c_str()), B_IS_A_DIRECTORY);
    EXPECT_EQ(FlattenedBytes(gPreferences), before);
    EXPECT_FALSE(prefsLock.IsLocked()); // released on the error path
}

TEST_F(Preferences, ADamagedFileLeavesTheSettingsAndTheNextSaveRepairsIt)
{
    gPreferences = Defaults();
    gPreferences.AddString("background", "sky.png");
    Bytes good = FlattenedBytes(gPreferences);
    const Bytes before = good;
    // Four kinds of damage: text that was never a message, an empty file, a good message cut to
    // half its length, and one of full length with a single wrong byte. The settings in memory
    // must survive all four loads unchanged.
    const Bytes damaged[] = {
        Bytes{'n', 'o', 't', ' ', 'a', ' ', 'm', 'e', 's', 's', 'a', 'g', 'e'},
        Bytes{},
        Bytes(good.begin(), good.begin() + long(good.size() / 2)), // cut short
        [&] {
            Bytes b = good;
            b[20] = 0x7F; // the first field's flags
            return b;
        }(),
    };
    for (const Bytes& bytes : damaged) {
        WriteFileBytes(fPath, bytes);
        EXPECT_NE(LoadPreferences(fPath.c_str()), B_OK);
        EXPECT_EQ(FlattenedBytes(gPreferences), before);
    }
    // The file still holds the last damaged bytes here, while memory holds the good settings that
    // the save writes over them.
    ASSERT_EQ(SavePreferences(fPath.c_str()), B_OK);
    gPreferences = BMessage();
    ASSERT_EQ(LoadPreferences(fPath.c_str()), B_OK);
    EXPECT_EQ(FlattenedBytes(gPreferences), before);
}

// What a save wrote on standard error, line by line.
std::vector<std::string> SaveSaying(const char* path, status_t* status)
{
    // gtest allows one capture of standard error at a time, so it is ended by GetCapturedStderr
    // before returning. A silent save yields an empty list, because getline fails at once on empty
    // text.
    testing::internal::CaptureStderr();
    *status = SavePreferences(path);
    std::istringstream said(testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    for (std::string line; std::getline(said, line);)
        lines.push_back(line);
    return lines;
}

// A file that could not be read is put aside by the first save over it, once: one bad byte
// must not cost the player every setting for good.
TEST_F(Preferences, TheFirstSaveOverAnUnreadableFileKeepsItAsDamaged)
{
    const std::string kept = fPath + ".damaged";
    gPreferences = Defaults();
    Bytes damaged = FlattenedBytes(gPreferences);
    damaged[20] = 0x7F; // the first field's flags
    WriteFileBytes(fPath, damaged);
    // This failed load matters to the save that follows: the test shows a copy being kept after an
    // unreadable file, but not after a good load or a missing file.
    ASSERT_NE(LoadPreferences(fPath.c_str()), B_OK);

    status_t status;
    std::vector<std::string> said = SaveSaying(fPath.c_str(), &status);
    ASSERT_EQ(status, B_OK);
    EXPECT_EQ(ReadFileBytes(kept), damaged);
    EXPECT_EQ(ReadFileBytes(fPath), FlattenedBytes(Defaults()));
    // The player is told once, in one line that names the copy.
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(kept), std::string::npos) << said[0];

    // The next save, and a save after a good file was read, leave the copy alone.
    said = SaveSaying(fPath.c_str(), &status);
    // The first save already replaced the damaged file, so a second one has nothing to put aside.
    // Another copy here would overwrite the damaged bytes with good ones.
    EXPECT_TRUE(said.empty());
    ASSERT_EQ(LoadPreferences(fPath.c_str()), B_OK);
    said = SaveSaying(fPath.c_str(), &status);
    EXPECT_TRUE(said.empty());
    EXPECT_EQ(ReadFileBytes(kept), damaged);

    // A later unreadable file replaces the copy; a missing one keeps nothing.
    const Bytes text{'n', 'o', 't', ' ', 'a', ' ', 'm', 'e', 's', 's', 'a', 'g', 'e'};
    WriteFileBytes(fPath, text);
    ASSERT_NE(LoadPreferences(fPath.c_str()), B_OK);
    ASSERT_EQ(SavePreferences(fPath.c_str()), B_OK);
    EXPECT_EQ(ReadFileBytes(kept), text);
    // The old copy goes too, otherwise the final check would find it and could not tell whether
    // the last save made one.
    std::filesystem::remove(kept);
    std::filesystem::remove(fPath);
    ASSERT_EQ(LoadPreferences(fPath.c_str()), B_ENTRY_NOT_FOUND);
    ASSERT_EQ(SavePreferences(fPath.c_str()), B_OK);
    EXPECT_FALSE(std::filesystem::exists(kept));
}

// The name does double duty: it is the test's suffix, so gtest wants plain letters and digits, and
// it selects the branch in the test body. A name matching no branch sets up no failure, so the
// save would succeed and the test fail.
struct FailedSave
{
    const char* name;
    const char* reason; // as said on standard error
};

// Preferences already derives from testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class SaveFailureTest : public Preferences, public ::testing::WithParamInterface<FailedSave>
{
};

// Each way the settings cannot reach their file gives one line naming the file and why.
TEST_P(SaveFailureTest, SaysWhichFileAndWhy)
{
    // Held as a std::string so that the comparisons below compare text, not pointers.
    const std::string name = GetParam().name;
    EnvironmentGuard env;
    std::string path = fPath;
    std::string named = fPath; // the file the line must name
    if (name == "ConfigFolderIsAFile") {
        // A plain file stands where the config folder should be. The message must name the path
        // the settings are mapped to, not the /boot/home one that was passed in.
        WriteFileText(fFolder / "config", "a file");
        env.Set("XDG_CONFIG_HOME", (fFolder / "config").c_str());
        path = "/boot/home/config/settings/Quadrel";
        named = fFolder / "config/Quadrel";
    } else if (name == "LinkToADevice") {
        // Writing to /dev/full always fails with a full disk, yet the expected reason is "not a
        // regular file": the target's type has to be noticed first. The line names the link's
        // target, not the link.
        std::filesystem::create_symlink("/dev/full", fPath);
        named = "/dev/full";
    } else if (name == "PathTooLong") {
        // A single name of 4090 characters is far above the 255 bytes that Linux file systems
        // usually allow.
        path = named = fFolder / std::string(4090, 'x');
    } else if (name == "NoFileDescriptors") {
        BPrivate::InjectFileFault(BPrivate::FileStep::Create, 1, EMFILE);
    } else if (name == "DiskFull") {
        BPrivate::InjectFileFault(BPrivate::FileStep::Write, 1, ENOSPC);
    }
    gPreferences = Defaults();
    status_t status;
    const std::vector<std::string> said = SaveSaying(path.c_str(), &status);
    EXPECT_NE(status, B_OK);
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(named), std::string::npos) << said[0];
    EXPECT_NE(said[0].find(GetParam().reason), std::string::npos) << said[0];
}

// Most reasons are the system's own texts for ENOTDIR, ENAMETOOLONG, EMFILE and ENOSPC, matched as
// part of the line. "not a regular file" belongs to no such error number.
INSTANTIATE_TEST_SUITE_P(Ways, SaveFailureTest,
                         ::testing::Values(FailedSave{"ConfigFolderIsAFile", "Not a directory"},
                                           FailedSave{"LinkToADevice", "not a regular file"},
                                           FailedSave{"PathTooLong", "too long"},
                                           FailedSave{"NoFileDescriptors", "Too many open files"},
                                           FailedSave{"DiskFull", "No space left on device"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards against writing in place without truncating: the tail of the 500-character field would
// then remain behind the shorter message, and the byte comparison would fail.
TEST_F(Preferences, ASaveOverALongerMessageLeavesOnlyTheNewOne)
{
    BMessage longer = Defaults();
    longer.AddString("background", std::string(500, 'x').c_str());
    gPreferences = longer;
    ASSERT_EQ(SavePreferences(fPath.c_str()), B_OK);
    gPreferences = Defaults();
    ASSERT_EQ(SavePreferences(fPath.c_str()), B_OK);
    EXPECT_EQ(ReadFileBytes(fPath), FlattenedBytes(Defaults()));
}

TEST_F(Preferences, ASaveThatFailsPartWayLeavesTheOldFileWhole)
{
    gPreferences = Defaults();
    ASSERT_EQ(SavePreferences(fPath.c_str()), B_OK);
    const Bytes old = ReadFileBytes(fPath);

    // Memory must differ from the file from here on, or an unchanged file could not be told from a
    // completed save.
    gPreferences.ReplaceInt8("gridsize", 7);
    gPreferences.AddString("background", "rocks.jpg");
    // The header goes out, then the disk is full.
    BPrivate::InjectFileFault(BPrivate::FileStep::Write, 2, ENOSPC);
    EXPECT_EQ(SavePreferences(fPath.c_str()), B_DEVICE_FULL);
    EXPECT_EQ(ReadFileBytes(fPath), old);
    EXPECT_EQ(EntryCount(fFolder.Path()), 1u); // no temporary left behind
    EXPECT_FALSE(prefsLock.IsLocked());

    // By the rename the new contents have been written in full to the temporary, so this checks
    // the last step at which the old file can still be kept. The temporary must be gone afterwards
    // as well.
    BPrivate::InjectFileFault(BPrivate::FileStep::Rename, 1, EIO);
    EXPECT_EQ(SavePreferences(fPath.c_str()), B_IO_ERROR);
    EXPECT_EQ(ReadFileBytes(fPath), old);
    EXPECT_EQ(EntryCount(fFolder.Path()), 1u);

    BPrivate::ClearFileFaults();
    ASSERT_EQ(SavePreferences(fPath.c_str()), B_OK);
    EXPECT_EQ(ReadFileBytes(fPath), FlattenedBytes(gPreferences));
}

TEST_F(Preferences, ASaveIntoAMissingFolderFails)
{
    gPreferences = Defaults();
    // Missing parents of an ordinary path are not created; the count of 0 shows that not even the
    // first folder, "no", was made.
    EXPECT_EQ(SavePreferences((fFolder / "no/such/folder/Quadrel").c_str()), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(EntryCount(fFolder.Path()), 0u);
}

TEST_F(Preferences, TheGamesSettingsPathLandsInTheConfigFolder)
{
    EnvironmentGuard env;
    env.Set("XDG_CONFIG_HOME", (fFolder / "config").c_str());
    gPreferences = Defaults();
    // The game's fixed path is mapped into XDG_CONFIG_HOME. The config folder does not exist yet,
    // so here, unlike for an ordinary path, the save has to create it.
    ASSERT_EQ(SavePreferences("/boot/home/config/settings/Quadrel"), B_OK);
    EXPECT_EQ(ReadFileBytes(fFolder / "config/Quadrel"), FlattenedBytes(Defaults()));
    struct stat info;
    ASSERT_EQ(stat((fFolder / "config").c_str(), &info), 0);
    // The mask drops the file type bits that st_mode also carries. The new folder must be open to
    // its owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    gPreferences = BMessage();
    // Loading has to map the path in the same way as saving, or it would not find the file just
    // written.
    ASSERT_EQ(LoadPreferences("/boot/home/config/settings/Quadrel"), B_OK);
    EXPECT_EQ(FlattenedBytes(gPreferences), FlattenedBytes(Defaults()));
}

} // namespace
