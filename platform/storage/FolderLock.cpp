// The folder lock: flock on the folder itself, so no lock file is left beside the settings.
#include <FolderLock.h>

#include <Entry.h>
#include <Path.h>

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace BPrivate {

FolderLock::FolderLock(const char* path)
{
    if (!path || !path[0]) {
        fStatus = B_BAD_VALUE;
        return;
    }
    BPath logical(path);
    if (logical.InitCheck() != B_OK) {
        fStatus = logical.InitCheck();
        return;
    }
    if (IsSettingsPath(logical.Path()))
        CreateSettingsFolder();
    BPath target(MapPath(logical.Path()).c_str());
    BPath folder;
    if (target.GetParent(&folder) != B_OK) {
        fStatus = B_ENTRY_NOT_FOUND;
        return;
    }
    fFD = open(folder.Path(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fFD < 0) {
        fStatus = StatusFromErrno(errno);
        return;
    }
    int result;
    do {
        result = flock(fFD, LOCK_EX);
    } while (result < 0 && errno == EINTR);
    if (result < 0) {
        fStatus = StatusFromErrno(errno);
        close(fFD);
        fFD = -1;
        return;
    }
    fStatus = B_OK;
}

FolderLock::~FolderLock()
{
    // Closing the descriptor releases the lock.
    if (fFD >= 0)
        close(fFD);
}

} // namespace BPrivate
