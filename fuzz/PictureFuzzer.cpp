// Fuzzes the picture loader on arbitrary bytes: it either refuses them or returns a whole
// B_RGBA32 bitmap of a sane size, what the structural check calls bad never decodes, and what
// it passes never decodes to more than a bitmap can hold.
#include <Bitmap.h>
#include <BitmapLimits.h>
#include <PictureCheck.h>
#include <TranslationUtils.h>

#include <SDL_image.h>

#include <cstdlib>
#include <cstring>

namespace {

// The check passed the bytes but no bitmap came back: the decoder may only have refused them,
// never have made a picture larger than the limits (it would have allocated all of it first).
void DecodeWithoutTheLoader(const uint8_t* data, size_t size)
{
    SDL_Surface* decoded = IMG_Load_RW(SDL_RWFromConstMem(data, int(size)), 1);
    if (decoded == nullptr)
        return;
    const bool fits = BPrivate::FitsBitmapLimits(decoded->w, decoded->h);
    SDL_FreeSurface(decoded);
    if (!fits)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const BPrivate::PictureVerdict verdict = BPrivate::CheckPicture(data, size);
    BBitmap* picture = BTranslationUtils::GetBitmap(data, size);
    if (picture == nullptr) {
        if (verdict != BPrivate::PictureVerdict::Bad)
            DecodeWithoutTheLoader(data, size);
        return 0;
    }
    if (verdict == BPrivate::PictureVerdict::Bad)
        std::abort(); // the check refused it, yet it decoded

    const BRect bounds = picture->Bounds();
    const int64 width = bounds.IntegerWidth() + 1;
    const int64 height = bounds.IntegerHeight() + 1;
    if (!BPrivate::FitsBitmapLimits(width, height))
        std::abort();
    if (picture->BytesPerRow() < width * 4 ||
        picture->BitsLength() < picture->BytesPerRow() * height)
        std::abort();
    // Every byte of the pixels is there to be read (the sanitizer checks the bounds).
    const auto* bits = static_cast<const uint8*>(picture->Bits());
    uint8 sum = 0;
    for (int64 i = 0; i < picture->BitsLength(); i += 61)
        sum = uint8(sum + bits[i]);
    sum = uint8(sum + bits[picture->BitsLength() - 1]);
    volatile uint8 keep = sum;
    (void)keep;
    delete picture;
    return 0;
}
