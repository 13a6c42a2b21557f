// BDirectory: the entries of a folder, in readdir order, without "." and "..".
#include <Directory.h>

#include <Path.h>

#include <cerrno>
#include <cstring>
#include <dirent.h>

// Wraps a readdir stream together with the absolute, unmapped path it was opened from. Both
// constructors and the entry_ref overload end in SetTo(path), which maps the path only for
// opendir. GetNextRef pulls names from that one stream and GetNextEntry builds on it, so they
// share a position that Rewind resets. Until a SetTo succeeds, listing calls return the stored
// status.
BDirectory::BDirectory(const char* path)
{
    SetTo(path);
}

BDirectory::BDirectory(const entry_ref* ref)
{
    SetTo(ref);
}

BDirectory::~BDirectory()
{
    Unset();
}

status_t BDirectory::SetTo(const char* path)
{
    // Closing the old stream first means a failed SetTo leaves nothing of the previous folder to
    // list.
    Unset();
    BPath absolute(path);
    if (absolute.InitCheck() != B_OK)
        return fStatus = absolute.InitCheck();
    DIR* dir = opendir(BPrivate::MapPath(absolute.Path()).c_str());
    if (!dir)
        return fStatus = StatusFromErrno(errno);
    fDir = dir;
    fPath = absolute.Path();
    return fStatus = B_OK;
}

status_t BDirectory::SetTo(const entry_ref* ref)
{
    BPath path(ref);
    if (path.InitCheck() != B_OK) {
        // The path overload is not reached here, so the old stream is closed now; fStatus is set
        // afterwards because Unset resets it.
        Unset();
        return fStatus = path.InitCheck();
    }
    return SetTo(path.Path());
}

void BDirectory::Unset()
{
    if (fDir)
        closedir(static_cast<DIR*>(fDir));
    // Cleared so that a repeated Unset, or the destructor after one, does not close the stream
    // twice.
    fDir = nullptr;
    fPath.clear();
    fStatus = B_NO_INIT;
}

namespace {

bool IsDotEntry(const char* name)
{
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

} // namespace

status_t BDirectory::GetNextRef(entry_ref* ref)
{
    if (!ref)
        return B_BAD_VALUE;
    if (fStatus != B_OK)
        return fStatus;
    for (;;) {
        // readdir returns null both at the end and on error; only an errno zeroed before each call
        // tells them apart.
        errno = 0;
        dirent* entry = readdir(static_cast<DIR*>(fDir));
        if (!entry)
            return errno ? StatusFromErrno(errno) : B_ENTRY_NOT_FOUND;
        if (IsDotEntry(entry->d_name))
            continue;
        // The ref names the folder as it was given (an old settings path stays one), so
        // opening the ref maps it again the same way.
        ref->set_directory_path(fPath.c_str());
        return ref->set_name(entry->d_name);
    }
}

status_t BDirectory::GetNextEntry(BEntry* entry, bool traverse)
{
    if (!entry)
        return B_BAD_VALUE;
    entry_ref ref;
    status_t status = GetNextRef(&ref);
    if (status != B_OK)
        return status;
    return entry->SetTo(&ref, traverse);
}

status_t BDirectory::Rewind()
{
    if (fStatus != B_OK)
        return fStatus;
    rewinddir(static_cast<DIR*>(fDir));
    return B_OK;
}

int32 BDirectory::CountEntries() const
{
    if (fStatus != B_OK)
        return fStatus;
    // A second stream does the counting, since reading fDir would advance the caller's listing.
    DIR* dir = opendir(BPrivate::MapPath(fPath.c_str()).c_str());
    if (!dir)
        return StatusFromErrno(errno);
    int32 count = 0;
    while (dirent* entry = readdir(dir)) {
        if (!IsDotEntry(entry->d_name))
            ++count;
    }
    closedir(dir);
    return count;
}
