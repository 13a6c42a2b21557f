// ScaledPicture: bitmaps made device-sized with the render library's smooth scaler.
#include <ScaledPicture.h>

#include <ImageScaler.h>

#include <cstring>

namespace BPrivate {

namespace {

// The surface points into the bitmap's own memory, so it must not outlive the bitmap. Bounds are
// inclusive, hence the added 1: 0 to 9 is 10 pixels.
render::Surface SurfaceOf(const BBitmap& bitmap)
{
    BRect bounds = bitmap.Bounds();
    return {static_cast<uint8_t*>(bitmap.Bits()), bounds.IntegerWidth() + 1,
            bounds.IntegerHeight() + 1, bitmap.BytesPerRow()};
}

} // namespace

std::unique_ptr<BBitmap> ScaleBitmap(const BBitmap& source, int scale)
{
    if (!source.IsValid() || scale < 1)
        return nullptr;
    if (scale == 1)
        return std::make_unique<BBitmap>(source);
    render::Surface from = SurfaceOf(source);
    // Inclusive corners again: 10 pixels at scale 2 end at 19.
    auto scaled = std::make_unique<BBitmap>(
        BRect(0, 0, float(from.width * scale - 1), float(from.height * scale - 1)),
        source.ColorSpace());
    if (!scaled->IsValid())
        return nullptr;
    render::ScaleImage(from, scale, SurfaceOf(*scaled));
    return scaled;
}

// The result stays owned by this object and lasts until a later call finds a difference and
// replaces it.
const BBitmap* ScaledPicture::For(const BBitmap& source, int scale)
{
    if (!source.IsValid())
        return nullptr;
    const uint8_t* bits = static_cast<const uint8_t*>(source.Bits());
    size_t length = size_t(source.BitsLength());
    // The lengths are compared before memcmp, which would otherwise read past the shorter buffer.
    // A failed scaling leaves fScaled null, so the next call tries again.
    bool same = fScaled && fScale == scale && fBytesPerRow == source.BytesPerRow() &&
                fSource.size() == length && std::memcmp(fSource.data(), bits, length) == 0;
    if (!same) {
        fScaled = ScaleBitmap(source, scale);
        fSource.assign(bits, bits + length);
        fBytesPerRow = source.BytesPerRow();
        fScale = scale;
    }
    return fScaled.get();
}

} // namespace BPrivate
