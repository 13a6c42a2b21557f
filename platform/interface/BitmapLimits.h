// The largest bitmap the platform makes, shared by the bitmap and by the picture checks that
// refuse a picture before any decoder allocates memory for one that could never become one.
#pragma once

#include <SupportDefs.h>

namespace BPrivate {

// 32768 pixels a side and 64 Mi pixels (256 MiB of B_RGB32) in all.
inline constexpr int64 kMaxBitmapSide = 32768;
inline constexpr int64 kMaxBitmapPixels = int64(64) << 20;

inline bool FitsBitmapLimits(int64 width, int64 height)
{
    return width > 0 && height > 0 && width <= kMaxBitmapSide && height <= kMaxBitmapSide &&
           width * height <= kMaxBitmapPixels;
}

} // namespace BPrivate
