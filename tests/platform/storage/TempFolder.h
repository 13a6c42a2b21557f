// A fresh folder under the system's temporary folder, removed with everything in it.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

// Creates a uniquely named folder on construction and deletes it on destruction. It cannot be
// copied, since two owners would both remove the same folder.
class TempFolder
{
public:
    TempFolder()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "quadrel-XXXXXX").string();
        // mkdtemp replaces the X's in place, so afterwards pattern holds the real name.
        char* made = mkdtemp(pattern.data());
        EXPECT_NE(made, nullptr);
        fPath = pattern;
    }
    ~TempFolder()
    {
        std::error_code ignored;
        // Deleting the contents needs the owner's rights on the folder, which a test may have
        // changed.
        std::filesystem::permissions(fPath, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(fPath, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return fPath; }
    std::string operator/(const std::string& leaf) const { return fPath + "/" + leaf; }

private:
    std::string fPath;
};
