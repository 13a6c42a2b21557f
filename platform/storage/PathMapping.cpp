// Where the old platform's settings folder lives on this system: the XDG config folder.
#include <Entry.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace BPrivate {

namespace {

constexpr const char kSettingsFolder[] = "/boot/home/config/settings";

std::string HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
        return home;
    // No usable $HOME (a service, a stripped environment): ask the user database.
    long bufferSize = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(bufferSize > 0 ? size_t(bufferSize) : 16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir && found->pw_dir[0] == '/')
        return found->pw_dir;
    return std::string();
}

// The XDG folder named by variable when that is an absolute path (the XDG rules say to
// ignore a relative one), else fallback below the home folder. Empty when there is no home
// to be found at all.
std::string XdgFolder(const char* variable, const char* fallback)
{
    const char* folder = std::getenv(variable);
    if (folder && folder[0] == '/')
        return folder;
    std::string home = HomeFolder();
    if (home.empty())
        return home;
    if (home.back() != '/')
        home += '/';
    return home + fallback;
}

std::string ConfigFolder()
{
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

} // namespace

std::string UserDataFolder()
{
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

bool IsSettingsPath(const char* path)
{
    if (!path)
        return false;
    size_t length = sizeof(kSettingsFolder) - 1;
    return std::strncmp(path, kSettingsFolder, length) == 0 &&
           (path[length] == '\0' || path[length] == '/');
}

std::string MapPath(const char* path)
{
    if (!path)
        return std::string();
    if (!IsSettingsPath(path))
        return path;
    std::string config = ConfigFolder();
    if (config.empty())
        return path; // nothing better: the old path fails the way a missing folder does
    return config + (path + sizeof(kSettingsFolder) - 1);
}

status_t CreateSettingsFolder()
{
    std::string folder = ConfigFolder();
    if (folder.empty())
        return B_ENTRY_NOT_FOUND;
    // Create every missing part, outermost first; parts that exist are left as they are.
    for (size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/')
            continue;
        std::string part = folder.substr(0, at);
        if (mkdir(part.c_str(), 0700) != 0 && errno != EEXIST)
            return StatusFromErrno(errno);
    }
    struct stat info;
    if (stat(folder.c_str(), &info) != 0)
        return StatusFromErrno(errno);
    return S_ISDIR(info.st_mode) ? B_OK : B_NOT_A_DIRECTORY;
}

} // namespace BPrivate
