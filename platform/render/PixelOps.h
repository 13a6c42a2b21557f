// Per-pixel arithmetic shared by the painter's shape, image and text paths (internal).
#pragma once

#include <cstdint>

namespace render::pixel {

// Pixel rows are reached through this type so that 32-bit access to a byte buffer is allowed.
using Word [[gnu::may_alias]] = uint32_t;

inline constexpr uint32_t kRgbMask = 0x00ffffff;
inline constexpr uint32_t kAlphaOpaque = 0xff000000;

// The average of each of the four bytes, rounded down.
inline uint32_t Average(uint32_t a, uint32_t b)
{
    return (a & b) + (((a ^ b) & 0xfefefefe) >> 1);
}

// Each byte becomes round((s * a + d * (255 - a)) / 255), two bytes per multiply. Lanes stay
// below 65536 all the way (255 * 255 + 128 + 254), so nothing carries into a neighbour.
inline uint32_t Mix(uint32_t src, uint32_t dst, uint32_t a)
{
    uint32_t na = 255 - a;
    uint32_t rb = (src & 0x00ff00ff) * a + (dst & 0x00ff00ff) * na + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
    uint32_t ag = ((src >> 8) & 0x00ff00ff) * a + ((dst >> 8) & 0x00ff00ff) * na + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00ff00ff)) & 0xff00ff00;
    return rb | ag;
}

// round(a * b / 255) for bytes.
inline uint32_t MulDiv255(uint32_t a, uint32_t b)
{
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

} // namespace render::pixel
