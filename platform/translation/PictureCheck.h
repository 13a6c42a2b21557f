// Structural checks of picture files before they reach a decoder: only PNG, JPEG, GIF and BMP
// pass, and a truncated or damaged one, or one whose size is absurd, is refused here rather
// than decoded in part.
#pragma once

#include <SupportDefs.h>

#include <cstddef>

namespace BPrivate {

// The largest picture we decode, in pixels.
inline constexpr uint64 kMaxPicturePixels = uint64(64) << 20;

enum class PictureVerdict
{
    Good,    // a known format, whole, of an acceptable size
    Bad,     // a known format, but truncated, damaged or too large
    Unknown, // a known format checked only for its size (BMP); the decoder decides the rest
};

PictureVerdict CheckPicture(const uint8* data, size_t size);

} // namespace BPrivate
