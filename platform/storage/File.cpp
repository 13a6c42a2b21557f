// BFile: a regular file behind a POSIX descriptor.
#include <File.h>

#include <Path.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What a read or write on a file not open for it gives: the failed open's status, or
// B_NOT_ALLOWED for an open file of the other direction.
status_t Refusal(status_t status)
{
    return status != B_OK ? status : B_NOT_ALLOWED;
}

// A read or write, made again while a signal interrupts it; a failure as a status.
template <typename Call> ssize_t Transfer(Call call)
{
    // The result may be short, such as 3 bytes of 10; only an interrupted call is repeated, and a
    // caller that needs the whole length uses ReadExactly or WriteExactly.
    ssize_t moved;
    do {
        moved = call();
    } while (moved < 0 && errno == EINTR);
    return moved < 0 ? StatusFromErrno(errno) : moved;
}

} // namespace

// A constructor cannot return the status, so a failed open shows only in InitCheck.
BFile::BFile(const char* path, uint32 openMode)
{
    SetTo(path, openMode);
}

BFile::BFile(const entry_ref* ref, uint32 openMode)
{
    SetTo(ref, openMode);
}

BFile::~BFile()
{
    Unset();
}

status_t BFile::SetTo(const char* path, uint32 openMode)
{
    // Closes the file of an earlier SetTo, so that a failure below leaves the object with no
    // descriptor and only the new status.
    Unset();
    if (!path)
        return fStatus = B_BAD_VALUE;
    int flags;
    // The access mode is the low two bits: 0x0201 gives 1, write only. The value 3 names no mode
    // and is refused.
    switch (openMode & 3) {
    case B_READ_ONLY:
        flags = O_RDONLY;
        break;
    case B_WRITE_ONLY:
        flags = O_WRONLY;
        break;
    case B_READ_WRITE:
        flags = O_RDWR;
        break;
    default:
        return fStatus = B_BAD_VALUE;
    }
    if (openMode & B_CREATE_FILE) {
        // B_FAIL_IF_EXISTS counts only together with B_CREATE_FILE; alone it is ignored.
        flags |= O_CREAT;
        if (openMode & B_FAIL_IF_EXISTS)
            flags |= O_EXCL;
    }
    if (openMode & B_ERASE_FILE)
        flags |= O_TRUNC;
    // Opening a FIFO without O_NONBLOCK waits for the other end; we refuse those anyway.
    flags |= O_CLOEXEC | O_NONBLOCK;

    std::string mapped = BPrivate::MapPath(path);
    if ((openMode & B_CREATE_FILE) && BPrivate::IsSettingsPath(path))
        BPrivate::CreateSettingsFolder(); // a failure shows up as the open's error

    int fd;
    do {
        // The process's umask still takes bits away from 0666.
        fd = open(mapped.c_str(), flags, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fStatus = StatusFromErrno(errno);
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        // fFD is not set yet, so Unset would not close this descriptor.
        close(fd);
        return fStatus = S_ISDIR(info.st_mode) ? B_IS_A_DIRECTORY : B_BAD_TYPE;
    }
    // O_NONBLOCK was needed for the open alone; the other status flags are kept.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // Moves the position once. This is not O_APPEND: after a Seek, writes land wherever the
    // position then is.
    if (openMode & B_OPEN_AT_END)
        lseek(fd, 0, SEEK_END);
    // Set only after every check has passed, so a held descriptor goes together with B_OK.
    fFD = fd;
    fMode = openMode;
    return fStatus = B_OK;
}

status_t BFile::SetTo(const entry_ref* ref, uint32 openMode)
{
    BPath path(ref);
    if (path.InitCheck() != B_OK) {
        // Must come before the status is stored, since Unset resets it to B_NO_INIT.
        Unset();
        return fStatus = path.InitCheck();
    }
    return SetTo(path.Path(), openMode);
}

// Can be called repeatedly: fFD becomes -1, so a descriptor is closed once.
void BFile::Unset()
{
    if (fFD >= 0)
        close(fFD);
    fFD = -1;
    fMode = 0;
    fStatus = B_NO_INIT;
}

bool BFile::IsReadable() const
{
    // The status has to be tested too, because a closed file has mode 0, which equals B_READ_ONLY.
    return fStatus == B_OK && (fMode & 3) != B_WRITE_ONLY;
}

bool BFile::IsWritable() const
{
    return fStatus == B_OK && (fMode & 3) != B_READ_ONLY;
}

ssize_t BFile::Read(void* buffer, size_t size)
{
    if (!IsReadable())
        return Refusal(fStatus);
    // The kernel advances the position, so this override needs no Seek afterwards as
    // BPositionIO::Read does.
    return Transfer([&] { return read(fFD, buffer, size); });
}

ssize_t BFile::Write(const void* buffer, size_t size)
{
    if (!IsWritable())
        return Refusal(fStatus);
    return Transfer([&] { return write(fFD, buffer, size); });
}

ssize_t BFile::ReadAt(off_t position, void* buffer, size_t size)
{
    if (!IsReadable())
        return Refusal(fStatus);
    // pread takes its own offset and leaves the position used by Read and Write alone; pwrite in
    // WriteAt does the same.
    return Transfer([&] { return pread(fFD, buffer, size, position); });
}

ssize_t BFile::WriteAt(off_t position, const void* buffer, size_t size)
{
    if (!IsWritable())
        return Refusal(fStatus);
    return Transfer([&] { return pwrite(fFD, buffer, size, position); });
}

off_t BFile::Seek(off_t position, uint32 seekMode)
{
    if (fStatus != B_OK)
        return fStatus;
    off_t result = lseek(fFD, position, int(seekMode));
    // Positions are never negative, so one return value can carry either a position or an error
    // status.
    return result < 0 ? StatusFromErrno(errno) : result;
}

off_t BFile::Position() const
{
    if (fStatus != B_OK)
        return fStatus;
    off_t result = lseek(fFD, 0, SEEK_CUR);
    return result < 0 ? StatusFromErrno(errno) : result;
}

status_t BFile::SetSize(off_t size)
{
    if (!IsWritable())
        return Refusal(fStatus);
    // Growing the file fills the new part with zeros; the position stays put in both directions,
    // even when it ends up past the new end.
    return ftruncate(fFD, size) == 0 ? B_OK : StatusFromErrno(errno);
}

status_t BFile::GetSize(off_t* size) const
{
    if (!size)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return fStatus;
    struct stat info;
    if (fstat(fFD, &info) != 0)
        return StatusFromErrno(errno);
    *size = info.st_size;
    return B_OK;
}

status_t BFile::Sync()
{
    if (fStatus != B_OK)
        return fStatus;
    return fsync(fFD) == 0 ? B_OK : StatusFromErrno(errno);
}
