// BFile: the open modes, and refusing what is not a regular file.
#include "../../common/FileContents.h"
#include "TempFolder.h"

#include <File.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// Prepares files with standard streams, opens them through BFile and compares what the open mode
// allowed with what is on disk afterwards. Most handles live in an inner block, so they are closed
// before the path is opened again or its text is read back. The middle test carries one file
// through creation, reading and appending, so its steps depend on their order.
void WriteText(const std::string& path, const std::string& text)
{
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the caller goes on.
    std::ofstream(path, std::ios::binary) << text;
}

TEST(File, CreateAndEraseEmptiesALongerFile)
{
    TempFolder folder;
    std::string path = folder / "settings";
    WriteText(path, "a much longer old content");
    {
        BFile file(path.c_str(), B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
        ASSERT_EQ(file.InitCheck(), B_OK);
        EXPECT_EQ(B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE, 0x0602u);
        ASSERT_EQ(file.Write("new", 3), 3);
        // Starting at -1 shows that the 3 was really stored by GetSize.
        off_t size = -1;
        ASSERT_EQ(file.GetSize(&size), B_OK);
        EXPECT_EQ(size, 3);
    }
    EXPECT_EQ(ReadFileText(path), "new");
}

TEST(File, ModesDecideWhatOpensAndWhatMayBeDone)
{
    TempFolder folder;
    std::string path = folder / "data";
    EXPECT_EQ(BFile(path.c_str(), B_READ_ONLY).InitCheck(), B_ENTRY_NOT_FOUND);
    EXPECT_EQ(BFile(path.c_str(), B_READ_WRITE).InitCheck(), B_ENTRY_NOT_FOUND);
    {
        BFile created(path.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS);
        ASSERT_EQ(created.InitCheck(), B_OK);
        EXPECT_EQ(created.Write("0123", 4), 4);
        char c;
        EXPECT_EQ(created.Read(&c, 1), B_NOT_ALLOWED);
    }
    // The same call succeeded above; now that the file exists, B_FAIL_IF_EXISTS turns it into an
    // error.
    EXPECT_EQ(BFile(path.c_str(), B_WRITE_ONLY | B_CREATE_FILE | B_FAIL_IF_EXISTS).InitCheck(),
              B_FILE_EXISTS);
    {
        BFile reader(path.c_str(), B_READ_ONLY);
        ASSERT_EQ(reader.InitCheck(), B_OK);
        EXPECT_EQ(reader.Write("x", 1), B_NOT_ALLOWED);
        char buffer[8] = {};
        // The file holds "0123", so from offset 2 only two of the eight bytes asked for exist. The
        // zeroed buffer ends the text for the comparison below.
        EXPECT_EQ(reader.ReadAt(2, buffer, sizeof(buffer)), 2);
        EXPECT_STREQ(buffer, "23");
        EXPECT_EQ(reader.Position(), 0); // ReadAt leaves the position alone
    }
    {
        BFile appender(path.c_str(), B_WRITE_ONLY | B_OPEN_AT_END);
        ASSERT_EQ(appender.InitCheck(), B_OK);
        // Opening at the end of four bytes puts the position at 4, so "45" follows "0123" instead
        // of overwriting it.
        EXPECT_EQ(appender.Position(), 4);
        EXPECT_EQ(appender.Write("45", 2), 2);
    }
    EXPECT_EQ(ReadFileText(path), "012345");
    EXPECT_EQ(BFile(path.c_str(), 3).InitCheck(), B_BAD_VALUE);
    EXPECT_EQ(BFile(static_cast<const char*>(nullptr), B_READ_ONLY).InitCheck(), B_BAD_VALUE);
}

TEST(File, FoldersFifosAndDevicesAreNotFiles)
{
    TempFolder folder;
    EXPECT_EQ(BFile(folder.Path().c_str(), B_READ_ONLY).InitCheck(), B_IS_A_DIRECTORY);
    std::string fifo = folder / "fifo";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    // Must return at once although no one writes to the FIFO.
    EXPECT_EQ(BFile(fifo.c_str(), B_READ_ONLY).InitCheck(), B_BAD_TYPE);
    EXPECT_EQ(BFile("/dev/null", B_READ_ONLY).InitCheck(), B_BAD_TYPE);
    // The two links point at each other, so the path never resolves.
    ASSERT_EQ(symlink("loop-b", (folder / "loop-a").c_str()), 0);
    ASSERT_EQ(symlink("loop-a", (folder / "loop-b").c_str()), 0);
    EXPECT_EQ(BFile((folder / "loop-a").c_str(), B_READ_ONLY).InitCheck(), B_LINK_LIMIT);
    // B_CREATE_FILE makes the file but not the folder it should go in.
    EXPECT_EQ(BFile((folder / "none/x").c_str(), B_READ_WRITE | B_CREATE_FILE).InitCheck(),
              B_ENTRY_NOT_FOUND);
}

TEST(File, OpensThroughAnEntryRef)
{
    TempFolder folder;
    WriteText(folder / "leaf", "via ref");
    entry_ref ref(folder.Path().c_str(), "leaf");
    BFile file(&ref, B_READ_ONLY);
    ASSERT_EQ(file.InitCheck(), B_OK);
    char buffer[16] = {};
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 7);
    EXPECT_STREQ(buffer, "via ref");
}

} // namespace
