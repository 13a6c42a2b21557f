// BDirectory lists the entries of a folder in the order the file system gives them.
#pragma once

#include <Entry.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

#include <string>

class BDirectory
{
public:
    BDirectory() = default;
    explicit BDirectory(const char* path);
    explicit BDirectory(const entry_ref* ref);
    ~BDirectory();

    BDirectory(const BDirectory&) = delete;
    BDirectory& operator=(const BDirectory&) = delete;

    status_t SetTo(const char* path);
    status_t SetTo(const entry_ref* ref);
    void Unset();
    status_t InitCheck() const { return fStatus; }

    // The next entry, skipping "." and ".."; B_ENTRY_NOT_FOUND once all were given.
    status_t GetNextRef(entry_ref* ref);
    status_t GetNextEntry(BEntry* entry, bool traverse = false);
    status_t Rewind();
    // Entries other than "." and ".."; the listing position is kept.
    int32 CountEntries() const;

private:
    std::string fPath;    // as given (made absolute); refs carry this, not the mapped path
    void* fDir = nullptr; // DIR*
    status_t fStatus = B_NO_INIT;
};
