// app_info and the running program's own file.
#include <Roster.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

app_info::app_info()
{
    std::memset(signature, 0, sizeof(signature));
}

namespace BPrivate {

status_t GetProgramRef(entry_ref* ref)
{
    if (!ref)
        return B_BAD_VALUE;
    char resolved[PATH_MAX];
    // realpath follows the /proc link and every link on the way to the file itself.
    if (!realpath("/proc/self/exe", resolved))
        return B_ENTRY_NOT_FOUND;
    std::string path = resolved;
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return B_ERROR;
    std::string folder = slash == 0 ? "/" : path.substr(0, slash);
    *ref = entry_ref(folder.c_str(), path.c_str() + slash + 1);
    return B_OK;
}

} // namespace BPrivate
