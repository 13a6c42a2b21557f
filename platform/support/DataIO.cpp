// Byte streams: the exact-length loops, the positioned base and the two memory streams.
#include <DataIO.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <new>
#include <stdexcept>

BDataIO::~BDataIO() = default;

// The base refuses both directions; a stream overrides those it supports, and ReadExactly and
// WriteExactly reach the override through the virtual call.
ssize_t BDataIO::Read(void*, size_t)
{
    return B_NOT_ALLOWED;
}

ssize_t BDataIO::Write(const void*, size_t)
{
    return B_NOT_ALLOWED;
}

namespace {

// Calls move(done, left) until size bytes have moved; it returns how many it moved or a
// status. A stream that moves nothing ends the loop early with partial.
template <typename Move>
status_t MoveExactly(size_t size, size_t* bytesMoved, status_t partial, Move move)
{
    // With size 0 the loop never runs: move is not called and the result is B_OK. For size 10,
    // moves of 4 and then 0 give partial with done at 4.
    size_t done = 0;
    status_t status = B_OK;
    while (done < size) {
        ssize_t moved = move(done, size - done);
        if (moved < 0) {
            status = status_t(moved);
            break;
        }
        if (moved == 0) {
            status = partial;
            break;
        }
        done += size_t(moved);
    }
    // Stored on failure too, so the caller learns how much had moved before the error.
    if (bytesMoved)
        *bytesMoved = done;
    return status;
}

} // namespace

status_t BDataIO::ReadExactly(void* buffer, size_t size, size_t* bytesRead)
{
    // Each round passes the buffer advanced by what is done, so short reads join up without gaps.
    return MoveExactly(size, bytesRead, B_PARTIAL_READ, [&](size_t done, size_t left) {
        return Read(static_cast<uint8*>(buffer) + done, left);
    });
}

status_t BDataIO::WriteExactly(const void* buffer, size_t size, size_t* bytesWritten)
{
    return MoveExactly(size, bytesWritten, B_PARTIAL_WRITE, [&](size_t done, size_t left) {
        return Write(static_cast<const uint8*>(buffer) + done, left);
    });
}

ssize_t BPositionIO::Read(void* buffer, size_t size)
{
    off_t position = Position();
    ssize_t got = ReadAt(position, buffer, size);
    // ReadAt leaves the position alone, so it is advanced here by what really arrived; at the end
    // of the data or on an error it stays.
    if (got > 0)
        Seek(position + got, SEEK_SET);
    return got;
}

ssize_t BPositionIO::Write(const void* buffer, size_t size)
{
    off_t position = Position();
    ssize_t put = WriteAt(position, buffer, size);
    if (put > 0)
        Seek(position + put, SEEK_SET);
    return put;
}

status_t BPositionIO::SetSize(off_t)
{
    return B_NOT_ALLOWED;
}

status_t BPositionIO::GetSize(off_t* size) const
{
    (void)size;
    return B_NOT_ALLOWED;
}

namespace {

// The new position of a seek, or -1 when it would be negative or overflow.
off_t SeekTarget(off_t position, uint32 mode, off_t current, off_t end)
{
    // With current at 10, SEEK_CUR and -4 give 6, while -11 would give -1 and is refused.
    off_t base;
    switch (mode) {
    case SEEK_SET:
        base = 0;
        break;
    case SEEK_CUR:
        base = current;
        break;
    case SEEK_END:
        base = end;
        break;
    default:
        return -1;
    }
    // The limit is compared by subtraction because the sum itself could overflow, which is
    // undefined for signed numbers. The first test runs before the addition for that reason.
    if ((position > 0 && base > std::numeric_limits<off_t>::max() - position) ||
        base + position < 0)
        return -1;
    return base + position;
}

} // namespace

namespace BPrivate {

ssize_t MemoryStream::ReadAt(off_t position, void* buffer, size_t size)
{
    if (position < 0)
        return B_BAD_VALUE;
    const size_t length = DataLength();
    // Also keeps the subtraction below from wrapping round. With 10 bytes of data, a read of 5 at
    // position 8 copies 2, and one at 10 or beyond gives 0.
    if (uint64(position) >= length)
        return 0;
    size_t count = std::min(size, length - size_t(position));
    std::memcpy(buffer, Data() + position, count);
    return ssize_t(count);
}

off_t MemoryStream::Seek(off_t position, uint32 seekMode)
{
    // A target past the end is accepted: reads there give 0 bytes. A refused seek leaves fPosition
    // as it was.
    off_t target = SeekTarget(position, seekMode, fPosition, off_t(DataLength()));
    if (target < 0)
        return B_BAD_VALUE;
    fPosition = target;
    return fPosition;
}

status_t MemoryStream::GetSize(off_t* size) const
{
    if (!size)
        return B_BAD_VALUE;
    *size = off_t(DataLength());
    return B_OK;
}

} // namespace BPrivate

ssize_t BMallocIO::WriteAt(off_t position, const void* buffer, size_t size)
{
    if (position < 0)
        return B_BAD_VALUE;
    // Returns before the resize, so an empty write past the end does not lengthen the data.
    if (size == 0)
        return 0;
    // Guards the addition below: a wrapped end would look small, skip the resize and let the copy
    // run outside the data.
    if (uint64(position) > std::numeric_limits<size_t>::max() - size)
        return B_NO_MEMORY;
    size_t end = size_t(position) + size;
    try {
        // Only ever grows: overwriting in the middle keeps the tail. With 4 bytes held, writing 2
        // at position 6 makes the size 8, and resize fills the gap at 4 and 5.
        if (end > fData.size())
            fData.resize(end);
    } catch (const std::bad_alloc&) {
        return B_NO_MEMORY;
    } catch (const std::length_error&) {
        return B_NO_MEMORY;
    }
    std::memcpy(fData.data() + position, buffer, size);
    return ssize_t(size);
}

status_t BMallocIO::SetSize(off_t size)
{
    if (size < 0)
        return B_BAD_VALUE;
    try {
        // Cuts or extends the data without touching the position, which may then lie past the end.
        fData.resize(size_t(size));
    } catch (const std::exception&) {
        return B_NO_MEMORY;
    }
    return B_OK;
}

// The buffer stays the caller's and is used in place, so it must outlive the stream. fLength is
// the fixed capacity; fLimit, the end of the valid data, starts there and moves with SetSize and
// WriteAt.
BMemoryIO::BMemoryIO(void* buffer, size_t length)
    : fBuffer(static_cast<uint8*>(buffer)), fLength(length), fLimit(length), fReadOnly(false)
{
}

// The const is cast away only to share one pointer field; fReadOnly makes WriteAt and SetSize
// refuse before the buffer or limit changes.
BMemoryIO::BMemoryIO(const void* buffer, size_t length)
    : fBuffer(static_cast<uint8*>(const_cast<void*>(buffer))), fLength(length), fLimit(length),
      fReadOnly(true)
{
}

ssize_t BMemoryIO::WriteAt(off_t position, const void* buffer, size_t size)
{
    if (fReadOnly)
        return B_NOT_ALLOWED;
    if (position < 0)
        return B_BAD_VALUE;
    // A full buffer gives 0 rather than an error, which WriteExactly turns into B_PARTIAL_WRITE.
    if (uint64(position) >= fLength)
        return 0;
    size_t count = std::min(size, fLength - size_t(position));
    std::memcpy(fBuffer + position, buffer, count);
    // Writing inside the valid data must not shorten it, hence the maximum. In a buffer of 8 with
    // fLimit 3, writing 5 bytes at position 6 stores 2 and raises fLimit to 8.
    fLimit = std::max(fLimit, size_t(position) + count);
    return ssize_t(count);
}

status_t BMemoryIO::SetSize(off_t size)
{
    if (fReadOnly)
        return B_NOT_ALLOWED;
    // The buffer cannot grow, so sizes up to fLength are the whole range; lowering the limit
    // leaves the bytes beyond it in place.
    if (size < 0 || uint64(size) > fLength)
        return B_BAD_VALUE;
    fLimit = size_t(size);
    return B_OK;
}
