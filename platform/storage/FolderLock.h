// An exclusive lock between processes on the folder that holds a file: copies of a program
// that read, change and replace the same file take it in turn.
#pragma once

#include <SupportDefs.h>

namespace BPrivate {

// Waits for the lock on the folder of path (mapped as BFile maps it; the settings folder
// is created first) and holds it until destroyed. Where the folder cannot be opened there
// is nothing to lock, and InitCheck says so; the file operations then fail on their own.
class FolderLock
{
public:
    explicit FolderLock(const char* path);
    ~FolderLock();

    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    status_t InitCheck() const { return fStatus; }

private:
    int fFD = -1;
    status_t fStatus = B_NO_INIT;
};

} // namespace BPrivate
