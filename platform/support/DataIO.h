// Byte streams: BDataIO reads and writes, BPositionIO adds a position, BMallocIO and
// BMemoryIO keep the bytes in memory (MemoryStream reads and seeks for both).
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

namespace BPrivate {

// What the two memory streams share: reading, seeking and the size, over the bytes that hold
// data (Data() and DataLength(), kept by the stream). Seeking past the end is allowed; reads
// there give 0 bytes.
class MemoryStream : public BPositionIO
{
public:
    ssize_t ReadAt(off_t position, void* buffer, size_t size) override;
    off_t Seek(off_t position, uint32 seekMode) override;
    off_t Position() const override { return fPosition; }
    status_t GetSize(off_t* size) const override;

protected:
    virtual const uint8* Data() const = 0;
    virtual size_t DataLength() const = 0;

private:
    off_t fPosition = 0;
};

} // namespace BPrivate

// A growable buffer on the heap.
class BMallocIO : public BPrivate::MemoryStream
{
public:
    BMallocIO() = default;

    ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
    status_t SetSize(off_t size) override;

    const void* Buffer() const { return fData.data(); }
    size_t BufferLength() const { return fData.size(); }

protected:
    const uint8* Data() const override { return fData.data(); }
    size_t DataLength() const override { return fData.size(); }

private:
    std::vector<uint8> fData;
};

// A fixed buffer that someone else owns; read-only when made from a const pointer.
class BMemoryIO : public BPrivate::MemoryStream
{
public:
    BMemoryIO(void* buffer, size_t length);
    BMemoryIO(const void* buffer, size_t length);

    ssize_t WriteAt(off_t position, const void* buffer, size_t size) override;
    status_t SetSize(off_t size) override;

protected:
    const uint8* Data() const override { return fBuffer; }
    size_t DataLength() const override { return fLimit; }

private:
    uint8* fBuffer;
    size_t fLength;
    size_t fLimit; // bytes that hold data: grows with writes up to fLength
    bool fReadOnly;
};
