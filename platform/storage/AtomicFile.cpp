// Crash-safe replacement of a file: write a temporary beside it, fsync, rename over.
#include <AtomicFile.h>

#include <Entry.h>
#include <Path.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace BPrivate {

namespace {

struct Fault
{
    int countdown = 0; // 0: not armed
    int error = 0;
};

std::mutex sFaultLock;
Fault sFaults[4];

// True when the armed fault of this step fires now; *error gets its errno.
bool FaultFires(FileStep step, int* error)
{
    std::lock_guard<std::mutex> hold(sFaultLock);
    Fault& fault = sFaults[int(step)];
    if (fault.countdown <= 0 || --fault.countdown > 0)
        return false;
    *error = fault.error;
    return true;
}

// A step that may be made to fail: runs call() unless the armed fault fires first.
template <typename Call> auto Step(FileStep step, Call call) -> decltype(call())
{
    int error;
    if (FaultFires(step, &error)) {
        errno = error;
        return -1;
    }
    decltype(call()) result;
    do {
        result = call();
    } while (result < 0 && errno == EINTR);
    return result;
}

// Temporaries named prefix + "PID-N" whose process has gone were left by a save that was killed
// half-way; nothing else ever removes them. Those of a process that still runs (or that we
// may not signal, so it runs) are in use and stay.
void RemoveStaleTemporaries(const std::string& folder, const std::string& prefix)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return;
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.compare(0, prefix.size(), prefix) != 0)
            continue;
        char* end = nullptr;
        errno = 0;
        const long pid = std::strtol(name.c_str() + prefix.size(), &end, 10);
        if (errno != 0 || pid <= 0 || pid == getpid() || *end != '-' || end[1] == '\0')
            continue;
        const char* counter = end + 1;
        if (std::strspn(counter, "0123456789") != std::strlen(counter))
            continue;
        if (kill(pid_t(pid), 0) == 0 || errno != ESRCH)
            continue;
        const std::string path = folder + "/" + name;
        struct stat info;
        if (lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            unlink(path.c_str());
    }
    closedir(dir);
}

} // namespace

void InjectFileFault(FileStep step, int nth, int error)
{
    std::lock_guard<std::mutex> hold(sFaultLock);
    sFaults[int(step)] = Fault{nth, error};
}

void ClearFileFaults()
{
    std::lock_guard<std::mutex> hold(sFaultLock);
    for (Fault& fault : sFaults)
        fault = Fault{};
}

AtomicFileWriter::AtomicFileWriter(const char* path)
{
    if (!path || !path[0]) {
        fStatus = B_BAD_VALUE;
        return;
    }
    fTarget = path;
    BPath logical(path);
    if (logical.InitCheck() != B_OK) {
        fStatus = logical.InitCheck();
        return;
    }
    if (IsSettingsPath(logical.Path()))
        CreateSettingsFolder(); // a failure shows up when the temporary is created
    fTarget = MapPath(logical.Path());

    // Renaming over a link would replace the link; write where it points instead.
    struct stat info;
    if (lstat(fTarget.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(fTarget.c_str(), resolved))
            fTarget = resolved;
    }
    bool exists = stat(fTarget.c_str(), &info) == 0;
    if (exists && S_ISDIR(info.st_mode)) {
        fStatus = B_IS_A_DIRECTORY;
        return;
    }
    if (exists && !S_ISREG(info.st_mode)) {
        fStatus = B_BAD_TYPE;
        return;
    }

    // A hidden name in the same folder (rename is atomic only within one file system);
    // O_EXCL with the process id and a counter keeps two writers apart.
    BPath target(fTarget.c_str());
    BPath folder;
    target.GetParent(&folder);
    std::string leaf = target.Leaf();
    if (leaf.size() > 200)
        leaf.resize(200);
    const std::string prefix = "." + leaf + ".tmp-";
    RemoveStaleTemporaries(folder.Path(), prefix);
    std::string stem = std::string(folder.Path()) + (folder == "/" ? "" : "/") + prefix +
                       std::to_string(getpid()) + "-";
    static std::atomic<unsigned> sCounter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = stem + std::to_string(sCounter++);
        int fd = Step(FileStep::Create, [&] {
            return open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        });
        if (fd >= 0) {
            fFD = fd;
            fTemp = name;
            break;
        }
        if (errno != EEXIST) {
            fStatus = StatusFromErrno(errno);
            return;
        }
    }
    if (fFD < 0) {
        fStatus = B_FILE_EXISTS;
        return;
    }
    // The new file keeps the permissions of the one it replaces.
    if (exists)
        fchmod(fFD, info.st_mode & 07777);
    fStatus = B_OK;
}

AtomicFileWriter::~AtomicFileWriter()
{
    Discard();
}

void AtomicFileWriter::Discard()
{
    if (fFD >= 0)
        close(fFD);
    fFD = -1;
    if (!fTemp.empty())
        unlink(fTemp.c_str());
    fTemp.clear();
}

ssize_t AtomicFileWriter::Write(const void* buffer, size_t size)
{
    if (fStatus != B_OK)
        return fStatus;
    ssize_t put = Step(FileStep::Write, [&] { return write(fFD, buffer, size); });
    if (put < 0) {
        // A failed write poisons the file: Commit must not install it.
        fStatus = StatusFromErrno(errno);
        return fStatus;
    }
    return put;
}

status_t AtomicFileWriter::Commit()
{
    if (fStatus != B_OK) {
        Discard();
        return fStatus;
    }
    if (Step(FileStep::Sync, [&] { return fsync(fFD); }) != 0) {
        fStatus = StatusFromErrno(errno);
        Discard();
        return fStatus;
    }
    int fd = fFD;
    fFD = -1;
    // On some file systems close is where a deferred write error surfaces.
    if (close(fd) != 0 && errno != EINTR) {
        fStatus = StatusFromErrno(errno);
        Discard();
        return fStatus;
    }
    // The old file goes aside only now that the new one is whole on disk: between the two
    // renames there is no file at the target, which reads as missing, as the unreadable
    // old one did.
    struct stat old;
    if (!fKeepSuffix.empty() && lstat(fTarget.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        fKept = rename(fTarget.c_str(), (fTarget + fKeepSuffix).c_str()) == 0;
    if (Step(FileStep::Rename, [&] { return rename(fTemp.c_str(), fTarget.c_str()); }) != 0) {
        fStatus = StatusFromErrno(errno);
        if (fKept)
            fKept = rename((fTarget + fKeepSuffix).c_str(), fTarget.c_str()) != 0;
        Discard();
        return fStatus;
    }
    fTemp.clear();
    // Make the rename itself durable. The new file is in place whatever this says, so
    // its result does not change the outcome.
    BPath folder;
    if (BPath(fTarget.c_str()).GetParent(&folder) == B_OK) {
        int dir = open(folder.Path(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            fsync(dir);
            close(dir);
        }
    }
    fStatus = B_NO_INIT; // committed: nothing more may be written
    return B_OK;
}

} // namespace BPrivate
