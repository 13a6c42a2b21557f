// Structural checks of picture files before they reach a decoder: only PNG, JPEG, GIF and BMP
// pass, and a truncated or damaged one, or one that no bitmap could hold (BitmapLimits.h), is
// refused here rather than decoded in part.
#pragma once

#include <SupportDefs.h>

#include <cstddef>

namespace BPrivate {

// A progressive JPEG is decoded over the whole picture once per scan; painters write about
// ten, and a file repeating one thousands of times costs minutes.
inline constexpr int kMaxJpegScans = 100;

enum class PictureVerdict
{
    Good,    // a known format, whole, of an acceptable size
    Bad,     // a known format, but truncated, damaged, too large or too slow to decode
    Unknown, // a known format checked only for its size (BMP); the decoder decides the rest
};

PictureVerdict CheckPicture(const uint8* data, size_t size);

} // namespace BPrivate
