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
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using Bytes = std::vector<uint8>;

// Counts direct children only, without descending into subfolders. The save tests use it to notice
// a temporary file left beside the settings. A folder that does not exist makes the iterator
// throw.
size_t EntryCount(const std::string& folder)
{
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

// gPreferences is a global that all tests here share, so it is emptied before and after each one.
// Each test also gets its own folder object and a settings path inside it.
class Preferences : public ::testing::Test
{
protected:
    void SetUp() override { gPreferences = BMessage(); }
    void TearDown() override
    {
        // Runs even when an ASSERT has left the test early, so an injected fault does not reach
        // the next test.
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
    // Must stay declared before fPath, whose initializer uses it; members are initialized in
    // declaration order.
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
    // Taken before the save, so the file is compared with what the message held at that moment.
    const Bytes saved = FlattenedBytes(gPreferences);
    ASSERT_EQ(SavePreferences(fPath.c_str()), B_OK);
    EXPECT_EQ(ReadFileBytes(fPath), saved);

    // Emptied so that whatever is found after the load can only have come from the file.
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

// A helper thread holds prefsLock while this thread makes both calls and times them. Returning
// within 2 seconds, well below the helper's 5, shows that neither call waited for the lock.
TEST_F(Preferences, NullPathsFailWithoutTakingTheLock)
{
    // Another thread holds the lock; a call that tried to take it would wait for it.
    std::mutex m;
    std::condition_variable cv;
    bool locked = false, done = false;
    std::thread holder([&] {
        prefsLock.Lock();
        {
            std::lock_guard<std::mutex> hold(m);
            locked = true;
        }
        cv.notify_all();
        std::unique_lock<std::mutex> wait(m);
        // The limit keeps a failure from hanging: a call that does wait gets the lock after 5
        // seconds, and the test then fails on the measured time.
        cv.wait_for(wait, std::chrono::seconds(5), [&] { return done; });
        prefsLock.Unlock();
    });
    {
        std::unique_lock<std::mutex> wait(m);
        // The predicate also covers the helper having signalled before this wait began.
        cv.wait(wait, [&] { return locked; });
    }
    gPreferences = Defaults();
    const Bytes before = FlattenedBytes(gPreferences);
    auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(LoadPreferences(nullptr), B_ERROR);
    EXPECT_EQ(SavePreferences(nullptr), B_ERROR);
    // Measured before the helper is told to let go, so its release and the join do not count.
    auto waited = std::chrono::steady_clock::now() - start;
    {
        // Changed under the mutex so that the helper cannot miss it between testing the predicate
        // and going to sleep.
        std::lock_guard<std::mutex> hold(m);
        done = true;
    }
    cv.notify_all();
    // No ASSERT may stand between starting the thread and this join: an early return would destroy
    // a joinable std::thread, which ends the whole process.
    holder.join();
    EXPECT_LT(waited, std::chrono::seconds(2));
    EXPECT_EQ(FlattenedBytes(gPreferences), before);
}

TEST_F(Preferences, AMissingFileIsAnErrorAndChangesNothing)
{
    gPreferences = Defaults();
    const Bytes before = FlattenedBytes(gPreferences);
    EXPECT_EQ(LoadPreferences((fFolder / "absent").c_str()), B_ENTRY_NOT_FOUND);
    // The path names the folder itself, which exists but cannot be read as a settings file.
    EXPECT_EQ(LoadPreferences(fFolder.Path().c_str()), B_IS_A_DIRECTORY);
    EXPECT_EQ(FlattenedBytes(gPreferences), before);
    EXPECT_FALSE(prefsLock.IsLocked()); // released on the error path
}

// Each damaged file must fail to load and leave the settings in memory byte for byte as they were.
// Those settings are then what the next save writes over the damage.
TEST_F(Preferences, ADamagedFileLeavesTheSettingsAndTheNextSaveRepairsIt)
{
    gPreferences = Defaults();
    gPreferences.AddString("background", "sky.png");
    Bytes good = FlattenedBytes(gPreferences);
    const Bytes before = good;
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
        // The kinds of damage may give different error codes, so only success is ruled out.
        EXPECT_NE(LoadPreferences(fPath.c_str()), B_OK);
        EXPECT_EQ(FlattenedBytes(gPreferences), before);
    }
    // The file still holds the last damaged bytes here, so this save has to replace them rather
    // than start from an absent file.
    ASSERT_EQ(SavePreferences(fPath.c_str()), B_OK);
    gPreferences = BMessage();
    ASSERT_EQ(LoadPreferences(fPath.c_str()), B_OK);
    EXPECT_EQ(FlattenedBytes(gPreferences), before);
}

// The first file carries a string of 500 characters that the second lacks. A save that wrote over
// the start without dropping the rest would leave a tail, which the comparison of all bytes would
// show.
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

    gPreferences.ReplaceInt8("gridsize", 7);
    gPreferences.AddString("background", "rocks.jpg");
    // The header goes out, then the disk is full.
    BPrivate::InjectFileFault(BPrivate::FileStep::Write, 2, ENOSPC);
    // The injected ENOSPC has to reach the caller as B_DEVICE_FULL, with the old bytes still under
    // the real name.
    EXPECT_EQ(SavePreferences(fPath.c_str()), B_DEVICE_FULL);
    EXPECT_EQ(ReadFileBytes(fPath), old);
    EXPECT_EQ(EntryCount(fFolder.Path()), 1u); // no temporary left behind
    EXPECT_FALSE(prefsLock.IsLocked());

    // Now the failure comes at the rename that would put the new file in place. The old file must
    // again survive, and the temporary must again be gone.
    BPrivate::InjectFileFault(BPrivate::FileStep::Rename, 1, EIO);
    EXPECT_EQ(SavePreferences(fPath.c_str()), B_IO_ERROR);
    EXPECT_EQ(ReadFileBytes(fPath), old);
    EXPECT_EQ(EntryCount(fFolder.Path()), 1u);

    // Without the faults the same call succeeds, which shows that the failed saves spoiled neither
    // the settings in memory nor the path for a retry.
    BPrivate::ClearFileFaults();
    ASSERT_EQ(SavePreferences(fPath.c_str()), B_OK);
    EXPECT_EQ(ReadFileBytes(fPath), FlattenedBytes(gPreferences));
}

TEST_F(Preferences, ASaveIntoAMissingFolderFails)
{
    gPreferences = Defaults();
    EXPECT_EQ(SavePreferences((fFolder / "no/such/folder/Quadrel").c_str()), B_ENTRY_NOT_FOUND);
    // Zero entries also shows that the save did not create the first missing parent folder on its
    // way to failing.
    EXPECT_EQ(EntryCount(fFolder.Path()), 0u);
}

TEST_F(Preferences, TheGamesSettingsPathLandsInTheConfigFolder)
{
    EnvironmentGuard env;
    // The config folder does not exist yet, so the save below has to create it. The Haiku-style
    // path it is given is redirected there.
    env.Set("XDG_CONFIG_HOME", (fFolder / "config").c_str());
    gPreferences = Defaults();
    ASSERT_EQ(SavePreferences("/boot/home/config/settings/Quadrel"), B_OK);
    EXPECT_EQ(ReadFileBytes(fFolder / "config/Quadrel"), FlattenedBytes(Defaults()));
    struct stat info;
    ASSERT_EQ(stat((fFolder / "config").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: the owner alone may enter the
    // new folder.
    EXPECT_EQ(info.st_mode & 0777, 0700u);

    gPreferences = BMessage();
    // Loading has to redirect the path in the same way as saving, or it would not find the file
    // just written.
    ASSERT_EQ(LoadPreferences("/boot/home/config/settings/Quadrel"), B_OK);
    EXPECT_EQ(FlattenedBytes(gPreferences), FlattenedBytes(Defaults()));
}

} // namespace
