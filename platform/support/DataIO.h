// Byte streams: BDataIO reads and writes, BPositionIO adds a position, BMallocIO and
// BMemoryIO keep the bytes in memory.
#pragma once

#include <SupportDefs.h>

#include <sys/types.h>

#include <cstdio>
#include <vector>

class BDataIO
{
public:
    virtual ~BDataIO();

    // Each returns the number of bytes moved (possibly fewer than asked) or a negative status.
    virtual ssize_t Read(void* buffer, size_t size);
    virtual ssize_t Write(const void* buffer, size_t size);

    // Loop until all size bytes have moved. A stream that ends early gives B_PARTIAL_READ
    // or B_PARTIAL_WRITE; bytesMoved (when not null) tells how far it got.
    status_t ReadExactly(void* buffer, size_t size, size_t* bytesRead = nullptr);
    status_t WriteExactly(const void* buffer, size_t size, size_t* bytesWritten = nullptr);
};

class BPositionIO : public BDataIO
{
public:
    // Read and Write work at Position() and advance it.
    ssize_t Read(void* buffer, size_t size) override;
    ssize_t Write(const void* buffer, size_t size) override;

    virtual ssize_t ReadAt(off_t position, void* buffer, size_t size) = 0;
    virtual ssize_t WriteAt(off_t position, const void* buffer, size_t size) = 0;
    // seekMode is SEEK_SET, SEEK_CUR or SEEK_END; returns the new position or a status.
    virtual off_t Seek(off_t position, uint32 seekMode) = 0;
    virtual off_t Position() const = 0;
    virtual status_t SetSize(off_t size);
    virtual status_t GetSize(off_t* size) const;
};

// A growable buffer on the heap.
class BMallocIO : public BPositionIO
{
public:
    BMallocIO() = default;

    ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
    ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
    off_t Seek(off_t position, uint32 seekMode) override;
    off_t Position() const override { return fPosition; }
    status_t SetSize(off_t size) override;
    status_t GetSize(off_t* size) const override;

    const void* Buffer() const { return fData.data(); }
    size_t BufferLength() const { return fData.size(); }

private:
    std::vector<uint8> fData;
    off_t fPosition = 0;
};

// A fixed buffer that someone else owns; read-only when made from a const pointer.
class BMemoryIO : public BPositionIO
{
public:
    BMemoryIO(void* buffer, size_t length);
    BMemoryIO(const void* buffer, size_t length);

    ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
    ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
    off_t Seek(off_t position, uint32 seekMode) override;
    off_t Position() const override { return fPosition; }
    status_t SetSize(off_t size) override;
    status_t GetSize(off_t* size) const override;

private:
    uint8* fBuffer;
    size_t fLength;
    size_t fLimit; // bytes that hold data: grows with writes up to fLength
    bool fReadOnly;
    off_t fPosition = 0;
};
