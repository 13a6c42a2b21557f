// Pixel buffers the painter draws into, and the small value types it speaks in.
#pragma once

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>

namespace render {

// Pixels are 32 bits with the bytes B, G, R, A in memory; on the little-endian machines we
// run on that is one uint32_t holding 0xAARRGGBB, which the blending code relies on.
static_assert(std::endian::native == std::endian::little, "pixel packing assumes little endian");

struct Color
{
    uint8_t red = 0;
    uint8_t green = 0;
    uint8_t blue = 0;
    uint8_t alpha = 255;

    bool operator==(const Color&) const = default;
};

// The colour that an image drawn in Mode::Over leaves out (compared on red, green and blue).
inline constexpr Color kTransparentColor = {0x77, 0x74, 0x77, 0x00};

// A rectangle of whole pixels that includes both edges; empty when left > right or top > bottom.
struct IntRect
{
    int left = 0;
    int top = 0;
    int right = -1;
    int bottom = -1;

    bool operator==(const IntRect&) const = default;

    bool IsEmpty() const { return left > right || top > bottom; }
    int CountColumns() const { return IsEmpty() ? 0 : right - left + 1; }
    int CountRows() const { return IsEmpty() ? 0 : bottom - top + 1; }
    bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }

    IntRect Intersect(const IntRect& o) const
    {
        return {std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                std::min(bottom, o.bottom)};
    }
    // The smallest rectangle holding both; an empty side does not count.
    IntRect Union(const IntRect& o) const
    {
        if (IsEmpty())
            return o;
        if (o.IsEmpty())
            return *this;
        return {std::min(left, o.left), std::min(top, o.top), std::max(right, o.right),
                std::max(bottom, o.bottom)};
    }
    IntRect Offset(int dx, int dy) const { return {left + dx, top + dy, right + dx, bottom + dy}; }
};

inline uint32_t PackPixel(Color c)
{
    return uint32_t(c.blue) | uint32_t(c.green) << 8 | uint32_t(c.red) << 16 |
           uint32_t(c.alpha) << 24;
}

inline Color UnpackPixel(uint32_t p)
{
    return {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)};
}

// A view of memory that someone else owns. The painter draws nothing into a surface that
// fails IsValid(), so a half-made buffer cannot be written through.
struct Surface
{
    uint8_t* bits = nullptr;
    int width = 0;
    int height = 0;
    int bytesPerRow = 0;

    // Over pixels packed row after row with nothing between the rows.
    static Surface Over(uint32_t* pixels, int width, int height)
    {
        return Surface{reinterpret_cast<uint8_t*>(pixels), width, height, width * 4};
    }

    IntRect Bounds() const { return {0, 0, width - 1, height - 1}; }

    bool IsValid() const
    {
        return bits != nullptr && width > 0 && height > 0 && bytesPerRow / 4 >= width &&
               bytesPerRow % 4 == 0 && reinterpret_cast<uintptr_t>(bits) % 4 == 0;
    }

    // Reads and writes one pixel by bytes; for callers that are not on a hot path.
    // Both need a position inside the surface.
    Color PixelAt(int x, int y) const
    {
        uint32_t p;
        std::memcpy(&p, bits + size_t(y) * bytesPerRow + size_t(x) * 4, 4);
        return UnpackPixel(p);
    }
    void SetPixel(int x, int y, Color c) const
    {
        uint32_t p = PackPixel(c);
        std::memcpy(bits + size_t(y) * bytesPerRow + size_t(x) * 4, &p, 4);
    }
};

} // namespace render
