// The old settings folder lands in $XDG_CONFIG_HOME, else ~/.config, created with mode 0700.
#include "EnvironmentGuard.h"
#include "TempFolder.h"

#include <Directory.h>
#include <Entry.h>
#include <File.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

mode_t ModeOf(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

bool IsFile(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

TEST(PathMapping, SettingsPathsGoToTheXdgConfigFolderWhenItIsSet)
{
    TempFolder home;
    EnvironmentGuard env;
    env.Set("HOME", home.Path().c_str());
    env.Set("XDG_CONFIG_HOME", (home / "xdg/config").c_str());

    EXPECT_EQ(BPrivate::MapPath("/boot/home/config/settings/Quadrel"), home / "xdg/config/Quadrel");
    EXPECT_EQ(BPrivate::MapPath("/boot/home/config/settings"), home / "xdg/config");
    // Only that folder is mapped.
    EXPECT_EQ(BPrivate::MapPath("/boot/home/config/settingsX"), "/boot/home/config/settingsX");
    EXPECT_EQ(BPrivate::MapPath("/tmp/Quadrel"), "/tmp/Quadrel");

    // Writing a file there creates the missing folders, private to the user.
    BFile file("/boot/home/config/settings/Quadrel", B_READ_WRITE | B_CREATE_FILE | B_ERASE_FILE);
    ASSERT_EQ(file.InitCheck(), B_OK);
    EXPECT_TRUE(IsFile(home / "xdg/config/Quadrel"));
    EXPECT_EQ(ModeOf(home / "xdg/config"), 0700u);
    EXPECT_EQ(ModeOf(home / "xdg"), 0700u);

    // Listing the old folder lists the mapped one, with refs under the old name.
    BDirectory dir("/boot/home/config/settings");
    ASSERT_EQ(dir.InitCheck(), B_OK);
    entry_ref ref;
    ASSERT_EQ(dir.GetNextRef(&ref), B_OK);
    EXPECT_STREQ(ref.name, "Quadrel");
    EXPECT_STREQ(ref.directory_path(), "/boot/home/config/settings");
    EXPECT_EQ(BFile(&ref, B_READ_ONLY).InitCheck(), B_OK);
}

TEST(PathMapping, WithoutXdgConfigHomeTheFolderIsDotConfigInHome)
{
    TempFolder home;
    EnvironmentGuard env;
    env.Set("HOME", home.Path().c_str());
    env.Set("XDG_CONFIG_HOME", nullptr);
    EXPECT_EQ(BPrivate::MapPath("/boot/home/config/settings/Quadrel"), home / ".config/Quadrel");

    // Reading never creates the folder.
    EXPECT_EQ(BFile("/boot/home/config/settings/Quadrel", B_READ_ONLY).InitCheck(),
              B_ENTRY_NOT_FOUND);
    EXPECT_EQ(ModeOf(home / ".config"), 0u);

    BFile file("/boot/home/config/settings/Quadrel", B_READ_WRITE | B_CREATE_FILE);
    ASSERT_EQ(file.InitCheck(), B_OK);
    EXPECT_EQ(ModeOf(home / ".config"), 0700u);
    EXPECT_TRUE(IsFile(home / ".config/Quadrel"));

    // A relative (or empty) XDG_CONFIG_HOME is not to be used.
    env.Set("XDG_CONFIG_HOME", "relative/dir");
    EXPECT_EQ(BPrivate::MapPath("/boot/home/config/settings/Quadrel"), home / ".config/Quadrel");
    env.Set("XDG_CONFIG_HOME", "");
    EXPECT_EQ(BPrivate::MapPath("/boot/home/config/settings/Quadrel"), home / ".config/Quadrel");
}

TEST(PathMapping, AnExistingFolderKeepsItsMode)
{
    TempFolder home;
    EnvironmentGuard env;
    env.Set("XDG_CONFIG_HOME", home.Path().c_str());
    ASSERT_EQ(chmod(home.Path().c_str(), 0755), 0);
    BFile file("/boot/home/config/settings/Quadrel", B_READ_WRITE | B_CREATE_FILE);
    ASSERT_EQ(file.InitCheck(), B_OK);
    EXPECT_EQ(ModeOf(home.Path()), 0755u);
}

TEST(PathMapping, UserDataFolderFollowsXdgDataHomeElseTheHome)
{
    struct Case
    {
        const char* data; // XDG_DATA_HOME, or null for unset
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/srv/data", "/home/ann", "/srv/data"},
        {nullptr, "/home/ann", "/home/ann/.local/share"},
        {nullptr, "/home/ann/", "/home/ann/.local/share"},
        // A relative or empty one is not to be used.
        {"", "/home/ann", "/home/ann/.local/share"},
        {"data", "/home/ann", "/home/ann/.local/share"},
    };
    EnvironmentGuard env;
    for (const Case& c : cases) {
        env.Set("XDG_DATA_HOME", c.data);
        env.Set("HOME", c.home);
        EXPECT_EQ(BPrivate::UserDataFolder(), c.expected) << (c.data ? c.data : "(unset)");
    }
}

} // namespace
