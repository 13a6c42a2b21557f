// Structural checks of picture files before they reach a decoder: a truncated or damaged
// PNG, JPEG or GIF, or one whose size is absurd, is refused here rather than decoded in part.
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
    Unknown, // not a format checked here; the decoder decides
};

PictureVerdict CheckPicture(const uint8* data, size_t size);

} // namespace BPrivate
