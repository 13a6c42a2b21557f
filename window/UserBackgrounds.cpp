// Where the player keeps background pictures of their own, beside the shipped folder.
#include "UserBackgrounds.h"

#include <Entry.h>

#include <sys/stat.h>

BString UserBackgroundsPath()
{
    std::string data = BPrivate::UserDataFolder();
    if (data.empty())
        return BString();
    if (data.back() != '/')
        data += '/';
    return BString((data + "quadrel/backgrounds/").c_str());
}

bool IsSameFolder(const char* first, const char* second)
{
    struct stat a, b;
    return stat(first, &a) == 0 && stat(second, &b) == 0 && S_ISDIR(a.st_mode) &&
           a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}
