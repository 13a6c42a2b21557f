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

// How a JPEG's four components are to be read, from its frame and its Adobe marker. The
// decoder hands four-component pictures out as they are stored, ink and not light; Adobe's
// programs store each ink inverted (255 is none) and say so with that marker.
struct JpegInk
{
    bool cmyk = false;     // four components: cyan, magenta, yellow, black
    bool inverted = false; // an Adobe marker: each value is 255 minus the ink
};
JpegInk JpegInkOf(const uint8* data, size_t size);

} // namespace BPrivate
