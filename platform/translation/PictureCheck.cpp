// Walks the chunk, marker or block structure of PNG, JPEG and GIF data to the end marker.
// Decoders accept truncated files and hand back a half-filled picture; we refuse them.
#include "PictureCheck.h"

#include <BitmapLimits.h>

#include <cstdint>
#include <cstring>

#include <zlib.h>

namespace BPrivate {

namespace {

uint32 BigEndian32(const uint8* p)
{
    return uint32(p[0]) << 24 | uint32(p[1]) << 16 | uint32(p[2]) << 8 | uint32(p[3]);
}

uint32 LittleEndian32(const uint8* p)
{
    return uint32(p[0]) | uint32(p[1]) << 8 | uint32(p[2]) << 16 | uint32(p[3]) << 24;
}

// zlib's crc32 is PNG's own checksum, some thirteen times as fast as a table a byte at a time.
uint32 Crc32(const uint8* data, size_t size)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    // crc32 takes a uInt length; a chunk may be up to 2 GiB, so it goes in parts.
    while (size > 0) {
        uInt part = uInt(size < 0x40000000u ? size : 0x40000000u);
        crc = crc32(crc, data, part);
        data += part;
        size -= part;
    }
    return uint32(crc);
}

bool SizeAcceptable(uint64 width, uint64 height)
{
    return width <= uint64(kMaxBitmapSide) && height <= uint64(kMaxBitmapSide) &&
           FitsBitmapLimits(int64(width), int64(height));
}

// Every chunk must be whole with a correct CRC, IHDR first, at least one IDAT, and IEND.
bool CheckPng(const uint8* data, size_t size)
{
    size_t at = 8;
    bool first = true;
    bool sawData = false;
    while (size - at >= 12) {
        uint32 length = BigEndian32(data + at);
        const uint8* type = data + at + 4;
        if (length > 0x7FFFFFFFu || length > size - at - 12)
            return false;
        if (Crc32(type, size_t(length) + 4) != BigEndian32(type + 4 + length))
            return false;
        if (first) {
            if (std::memcmp(type, "IHDR", 4) != 0 || length != 13)
                return false;
            if (!SizeAcceptable(BigEndian32(type + 4), BigEndian32(type + 8)))
                return false;
            first = false;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            sawData = true;
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            return sawData;
        }
        at += size_t(length) + 12;
    }
    return false;
}

bool IsFrameMarker(uint8 marker)
{
    // SOF0 to SOF15, without DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Markers and segments from SOI to EOI, through the entropy-coded data after each SOS.
bool CheckJpeg(const uint8* data, size_t size)
{
    size_t at = 2;
    bool sawFrame = false;
    int scans = 0;
    for (;;) {
        if (at >= size || data[at] != 0xFF)
            return false;
        while (at < size && data[at] == 0xFF) // fill bytes
            ++at;
        if (at >= size)
            return false;
        uint8 marker = data[at++];
        if (marker == 0xD9)
            return sawFrame && scans > 0;
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue; // no length
        if (marker == 0x00 || marker == 0xD8)
            return false;
        if (size - at < 2)
            return false;
        size_t length = size_t(data[at]) << 8 | data[at + 1];
        if (length < 2 || length > size - at)
            return false;
        if (IsFrameMarker(marker)) {
            if (length < 8)
                return false;
            uint32 height = uint32(data[at + 3]) << 8 | data[at + 4];
            uint32 width = uint32(data[at + 5]) << 8 | data[at + 6];
            if (!SizeAcceptable(width, height))
                return false;
            sawFrame = true;
        }
        at += length;
        if (marker != 0xDA)
            continue;
        if (!sawFrame || ++scans > kMaxJpegScans)
            return false;
        // Entropy-coded data runs to the next marker that is neither a stuffed zero nor
        // a restart marker.
        for (;;) {
            if (size - at < 2)
                return false;
            if (data[at] == 0xFF && data[at + 1] != 0x00 &&
                !(data[at + 1] >= 0xD0 && data[at + 1] <= 0xD7) && data[at + 1] != 0xFF)
                break;
            ++at;
        }
    }
}

// Skips a run of data sub-blocks (each a length byte and that many bytes, ended by 0).
bool SkipSubBlocks(const uint8* data, size_t size, size_t* at)
{
    for (;;) {
        if (*at >= size)
            return false;
        uint8 length = data[(*at)++];
        if (length == 0)
            return true;
        if (length > size - *at)
            return false;
        *at += length;
    }
}

// Header, colour tables, extensions and images up to the trailer byte.
bool CheckGif(const uint8* data, size_t size)
{
    if (size < 13)
        return false;
    uint32 width = uint32(data[6]) | uint32(data[7]) << 8;
    uint32 height = uint32(data[8]) | uint32(data[9]) << 8;
    if (!SizeAcceptable(width, height))
        return false;
    size_t at = 13;
    if (data[10] & 0x80)
        at += 3u << ((data[10] & 7) + 1);
    bool sawImage = false;
    for (;;) {
        if (at >= size)
            return false;
        uint8 block = data[at++];
        if (block == 0x3B)
            return sawImage;
        if (block == 0x21) {
            if (at >= size)
                return false;
            ++at; // the label
            if (!SkipSubBlocks(data, size, &at))
                return false;
        } else if (block == 0x2C) {
            if (size - at < 9)
                return false;
            // The decoder sizes its buffers from each frame, so a frame must lie inside the
            // screen the header promised.
            uint32 left = uint32(data[at]) | uint32(data[at + 1]) << 8;
            uint32 top = uint32(data[at + 2]) | uint32(data[at + 3]) << 8;
            uint32 frameWidth = uint32(data[at + 4]) | uint32(data[at + 5]) << 8;
            uint32 frameHeight = uint32(data[at + 6]) | uint32(data[at + 7]) << 8;
            if (left + frameWidth > width || top + frameHeight > height)
                return false;
            uint8 flags = data[at + 8];
            at += 9;
            if (flags & 0x80)
                at += 3u << ((flags & 7) + 1);
            if (at >= size)
                return false;
            // LZW codes start at 2 to 8 bits; anything else is not a GIF a painter wrote.
            if (data[at] < 2 || data[at] > 8)
                return false;
            ++at;
            if (!SkipSubBlocks(data, size, &at))
                return false;
            sawImage = true;
        } else {
            return false;
        }
    }
}

} // namespace

JpegInk JpegInkOf(const uint8* data, size_t size)
{
    JpegInk ink;
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8)
        return ink;
    // The segments before the first scan; CheckJpeg has already walked them whole.
    for (size_t at = 2; size - at >= 4 && data[at] == 0xFF;) {
        if (data[at + 1] == 0xFF) { // a fill byte before the marker, as CheckJpeg allows
            ++at;
            continue;
        }
        const uint8 marker = data[at + 1];
        const size_t length = size_t(data[at + 2]) << 8 | data[at + 3];
        if (marker == 0xDA || length < 2 || length > size - at - 2)
            break;
        const uint8* segment = data + at + 4;
        if (marker == 0xEE && length >= 2 + 5 && std::memcmp(segment, "Adobe", 5) == 0)
            ink.inverted = true;
        if (IsFrameMarker(marker) && length >= 8)
            ink.cmyk = segment[5] == 4;
        at += 2 + length;
    }
    if (!ink.cmyk)
        ink.inverted = false;
    return ink;
}

PictureVerdict CheckPicture(const uint8* data, size_t size)
{
    static const uint8 pngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // The first bytes of a signature alone are a cut-off file of that format.
    if (size < 8 && size > 0 && std::memcmp(data, pngSignature, size) == 0)
        return PictureVerdict::Bad;
    if (size < 3 && size > 0 && data[0] == 0xFF && (size == 1 || data[1] == 0xD8))
        return PictureVerdict::Bad;
    if (size >= 8 && std::memcmp(data, pngSignature, 8) == 0)
        return CheckPng(data, size) ? PictureVerdict::Good : PictureVerdict::Bad;
    if (size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF)
        return CheckJpeg(data, size) ? PictureVerdict::Good : PictureVerdict::Bad;
    if (size >= 6 && (std::memcmp(data, "GIF87a", 6) == 0 || std::memcmp(data, "GIF89a", 6) == 0))
        return CheckGif(data, size) ? PictureVerdict::Good : PictureVerdict::Bad;
    if (size >= 26 && data[0] == 'B' && data[1] == 'M') {
        // The decoder allocates the whole surface from the header before reading pixels. The
        // oldest header, of 12 bytes, has 16-bit sides; every later one 32-bit sides.
        const bool core = LittleEndian32(data + 14) == 12;
        int32 width = core ? int32(uint32(data[18]) | uint32(data[19]) << 8)
                           : int32(LittleEndian32(data + 18));
        int32 height = core ? int32(int16(uint16(data[20] | data[21] << 8)))
                            : int32(LittleEndian32(data + 22));
        if (width <= 0 || height == 0 || height == INT32_MIN)
            return PictureVerdict::Bad;
        return SizeAcceptable(uint64(width), uint64(height < 0 ? -int64(height) : height))
                   ? PictureVerdict::Unknown
                   : PictureVerdict::Bad;
    }
    // Formats we cannot check are not handed to a decoder: the little-used ones in the
    // picture library have been seen to allocate gigabytes on a few hundred bytes.
    return PictureVerdict::Bad;
}

} // namespace BPrivate
