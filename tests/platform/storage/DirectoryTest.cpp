// BDirectory lists a folder in the file system's own order, without "." and "..".
#include "TempFolder.h"

#include <Directory.h>
#include <Entry.h>
#include <Path.h>

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Builds real folders with plain POSIX calls and checks what BDirectory and BEntry report about
// them. The listing tests drain a directory through GetNextRef and compare the names with a
// separate readdir pass over the same folder, so no particular order is written down. The later
// tests go from an entry back to its path, name and ref, and look at entries that are absent or
// are links. Each test works in its own TempFolder, so the counts see only what that test made.
void Touch(const std::string& path)
{
    int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
    ASSERT_GE(fd, 0) << path;
    close(fd);
}

// What readdir gives, minus the two dot entries: the order BDirectory must keep.
std::vector<std::string> FolderOrder(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = readdir(dir)) {
        if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
            names.push_back(entry->d_name);
    }
    closedir(dir);
    return names;
}

// Reads from the directory's current position until the first result that is not B_OK, so a second
// listing needs a Rewind first. If nothing is listed, folderSeen keeps its old value.
std::vector<std::string> Listed(BDirectory& dir, std::string* folderSeen = nullptr)
{
    std::vector<std::string> names;
    entry_ref ref;
    while (dir.GetNextRef(&ref) == B_OK) {
        names.push_back(ref.name);
        if (folderSeen)
            *folderSeen = ref.directory_path();
    }
    return names;
}

TEST(Directory, ListsEveryEntryInTheFoldersOrderAndRewinds)
{
    TempFolder folder;
    // Names chosen so that sorted and creation orders differ; every kind of entry counts.
    for (const char* name : {"rocks.jpg", "sand.tar.gz", ".hidden", "README", "a", "zz"})
        Touch(folder / name);
    ASSERT_EQ(mkdir((folder / "sub").c_str(), 0755), 0);
    // The target does not exist, so the link is counted only if the listing does not follow it.
    ASSERT_EQ(symlink("nowhere", (folder / "dangling").c_str()), 0);

    BDirectory dir(folder.Path().c_str());
    ASSERT_EQ(dir.InitCheck(), B_OK);
    ASSERT_EQ(dir.Rewind(), B_OK);
    std::string seen;
    std::vector<std::string> first = Listed(dir, &seen);
    EXPECT_EQ(first, FolderOrder(folder.Path()));
    // Six touched files, the folder and the dangling link make 8.
    EXPECT_EQ(first.size(), 8u);
    EXPECT_EQ(seen, folder.Path());
    entry_ref ref;
    EXPECT_NE(dir.GetNextRef(&ref), B_OK); // stays at the end
    // The listing stands at its end here, and the count is still that of the whole folder.
    EXPECT_EQ(dir.CountEntries(), 8);

    ASSERT_EQ(dir.Rewind(), B_OK);
    EXPECT_EQ(Listed(dir), first);
}

TEST(Directory, AnEmptyFolderGivesNothingAndAMissingOneFails)
{
    TempFolder folder;
    BDirectory empty(folder.Path().c_str());
    ASSERT_EQ(empty.InitCheck(), B_OK);
    EXPECT_TRUE(Listed(empty).empty());

    BDirectory missing((folder / "absent").c_str());
    EXPECT_EQ(missing.InitCheck(), B_ENTRY_NOT_FOUND);
    EXPECT_NE(missing.Rewind(), B_OK);
    entry_ref ref;
    EXPECT_NE(missing.GetNextRef(&ref), B_OK);

    Touch(folder / "file");
    BDirectory notAFolder((folder / "file").c_str());
    EXPECT_EQ(notAFolder.InitCheck(), B_NOT_A_DIRECTORY);
}

TEST(Directory, RefsLeadBackToTheirEntries)
{
    TempFolder folder;
    Touch(folder / "sky.png");
    BDirectory dir(folder.Path().c_str());
    BEntry entry;
    // The folder holds a single file, so the first entry is known whatever the order.
    ASSERT_EQ(dir.GetNextEntry(&entry), B_OK);
    EXPECT_TRUE(entry.IsFile());
    BPath path;
    ASSERT_EQ(entry.GetPath(&path), B_OK);
    EXPECT_EQ(std::string(path.Path()), folder / "sky.png");
    // GetName is given no buffer size, so the caller must provide the full B_FILE_NAME_LENGTH.
    char name[B_FILE_NAME_LENGTH];
    ASSERT_EQ(entry.GetName(name), B_OK);
    EXPECT_STREQ(name, "sky.png");
    entry_ref ref;
    ASSERT_EQ(entry.GetRef(&ref), B_OK);
    EXPECT_EQ(ref, entry_ref(folder.Path().c_str(), "sky.png"));
}

TEST(Directory, EntriesNeedTheirFolderButNotThemselves)
{
    TempFolder folder;
    BEntry absent((folder / "not-yet").c_str());
    EXPECT_EQ(absent.InitCheck(), B_OK);
    EXPECT_FALSE(absent.Exists());
    // A missing last component is accepted, but here the folder above it is missing too.
    EXPECT_EQ(BEntry((folder / "no-folder/x").c_str()).InitCheck(), B_ENTRY_NOT_FOUND);

    Touch(folder / "target");
    ASSERT_EQ(symlink("target", (folder / "link").c_str()), 0);
    EXPECT_TRUE(BEntry((folder / "link").c_str()).IsSymLink());
    // With true the entry stands for what the link leads to, so its name becomes "target" and not
    // "link".
    BEntry followed((folder / "link").c_str(), true);
    EXPECT_TRUE(followed.IsFile());
    char name[B_FILE_NAME_LENGTH];
    ASSERT_EQ(followed.GetName(name), B_OK);
    EXPECT_STREQ(name, "target");
}

} // namespace
