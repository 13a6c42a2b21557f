// BFile: a regular file opened by path and mode, read and written as a BPositionIO.
#pragma once

#include <DataIO.h>
#include <Entry.h>
#include <StorageDefs.h>
#include <SupportDefs.h>

class BFile : public BPositionIO
{
public:
    BFile() = default;
    // openMode combines B_READ_ONLY, B_WRITE_ONLY or B_READ_WRITE with B_CREATE_FILE,
    // B_ERASE_FILE, B_FAIL_IF_EXISTS and B_OPEN_AT_END. Paths in the old settings folder
    // are mapped (see BPrivate::MapPath); creating a file there creates that folder.
    BFile(const char* path, uint32 openMode);
    BFile(const entry_ref* ref, uint32 openMode);
    ~BFile() override;

    BFile(const BFile&) = delete;
    BFile& operator=(const BFile&) = delete;

    status_t SetTo(const char* path, uint32 openMode);
    status_t SetTo(const entry_ref* ref, uint32 openMode);
    void Unset();
    // B_OK once open; otherwise why not (B_ENTRY_NOT_FOUND, B_IS_A_DIRECTORY, ...).
    status_t InitCheck() const { return fStatus; }

    bool IsReadable() const;
    bool IsWritable() const;

    ssize_t Read(void* buffer, size_t size) override;
    ssize_t Write(const void* buffer, size_t size) override;
    ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
    ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
    off_t Seek(off_t position, uint32 seekMode) override;
    off_t Position() const override;
    status_t SetSize(off_t size) override;
    status_t GetSize(off_t* size) const override;
    // Flushes the file's data to the disk.
    status_t Sync();

private:
    int fFD = -1;
    uint32 fMode = 0;
    status_t fStatus = B_NO_INIT;
};
