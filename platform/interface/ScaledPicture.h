// ScaledPicture: a bitmap enlarged smoothly to device pixels, made again only when it changes.
#pragma once

#include <Bitmap.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace BPrivate {

// A device-resolution copy of source (scale times its size, smoothly filtered); null when
// source is invalid or cannot be copied.
std::unique_ptr<BBitmap> ScaleBitmap(const BBitmap& source, int scale);

// What a view keeps for the bitmap it draws again and again (a picture window's): the copy is
// made once and reused while the source's pixels stay the same, which a byte comparison
// settles far faster than scaling anew.
class ScaledPicture
{
public:
    const BBitmap* For(const BBitmap& source, int scale);

private:
    std::vector<uint8_t> fSource;
    int32 fBytesPerRow = 0;
    int fScale = 0;
    std::unique_ptr<BBitmap> fScaled;
};

} // namespace BPrivate
