// The picture budget: what no bitmap could hold, or what would take minutes to decode, is
// refused before a decoder sees it; what is kept of a picture, and how it is converted.
#include "../storage/TempFolder.h"
#include "ProgressiveJpeg.h"

#include <Bitmap.h>
#include <PictureCheck.h>
#include <TranslationUtils.h>

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using BPrivate::PictureVerdict;
using testing_pictures::Bytes;
using testing_pictures::ProgressiveGrey;
using testing_pictures::PutBig16;

void PutBig32(Bytes& out, uint32 value)
{
    PutBig16(out, value >> 16);
    PutBig16(out, value & 0xFFFF);
}

uint32 Crc(const uint8* data, size_t size)
{
    uint32 crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

void PutChunk(Bytes& out, const char* type, const Bytes& data)
{
    PutBig32(out, uint32(data.size()));
    size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    PutBig32(out, Crc(out.data() + start, out.size() - start));
}

// A PNG of whole, correct chunks whose header claims the size (the data need not match: the
// check decides on the header before anything is decoded).
Bytes PngClaiming(uint32 width, uint32 height)
{
    Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    Bytes header;
    PutBig32(header, width);
    PutBig32(header, height);
    header.insert(header.end(), {8, 0, 0, 0, 0}); // 8-bit grey, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
    PutChunk(png, "IEND", {});
    return png;
}

PictureVerdict Check(const Bytes& bytes)
{
    return BPrivate::CheckPicture(bytes.data(), bytes.size());
}

TEST(PictureBudget, SizesAreCheckedInTheBitmapsUnitsBeforeDecoding)
{
    struct Case
    {
        uint32 width, height;
        PictureVerdict verdict;
    };
    const Case cases[] = {
        {8192, 8192, PictureVerdict::Good},  // 64 Mi pixels: the whole budget
        {32768, 2048, PictureVerdict::Good}, // the longest side with the whole budget
        {8192, 8193, PictureVerdict::Bad},   // one row over the pixels
        {65536, 1024, PictureVerdict::Bad},  // within the pixels, over the side
        {32769, 1, PictureVerdict::Bad},     // one pixel over the side
        {1, 40000, PictureVerdict::Bad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(Check(PngClaiming(c.width, c.height)), c.verdict);
    }
}

TEST(PictureBudget, AJpegOfMoreThanAHundredScansIsRefused)
{
    EXPECT_EQ(Check(ProgressiveGrey(1024, 99)), PictureVerdict::Good); // 100 with the DC scan
    EXPECT_EQ(Check(ProgressiveGrey(1024, 100)), PictureVerdict::Bad);
    Bytes many = ProgressiveGrey(1024, 5000);
    EXPECT_EQ(BTranslationUtils::GetBitmap(many.data(), many.size()), nullptr);
    // The one the checks pass decodes to a plain grey picture.
    Bytes fine = ProgressiveGrey(1024, 99);
    std::unique_ptr<BBitmap> picture(BTranslationUtils::GetBitmap(fine.data(), fine.size()));
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Bounds(), BRect(0, 0, 1023, 1023));
}

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

uint8 Channel(int x, int y, int salt)
{
    return uint8(x * 7 + y * 13 + salt * 91 + (x * y) % 17);
}

// An RGBA picture taller than one conversion band, and a palette picture with a colour key,
// each compared pixel for pixel with SDL's own conversion of the whole decoded picture.
class Conversion : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Surface rgba(SDL_CreateRGBSurfaceWithFormat(0, 1024, 1100, 32, SDL_PIXELFORMAT_RGBA32),
                     SDL_FreeSurface);
        for (int y = 0; y < rgba->h; ++y) {
            auto* row = static_cast<uint8*>(rgba->pixels) + y * rgba->pitch;
            for (int x = 0; x < rgba->w; ++x)
                for (int c = 0; c < 4; ++c)
                    row[x * 4 + c] = Channel(x, y, c);
        }
        ASSERT_EQ(IMG_SavePNG(rgba.get(), (fFolder / "tall.png").c_str()), 0);

        Surface indexed(SDL_CreateRGBSurfaceWithFormat(0, 40, 30, 8, SDL_PIXELFORMAT_INDEX8),
                        SDL_FreeSurface);
        SDL_Color colours[4] = {
            {250, 0, 0, 255}, {0, 200, 0, 255}, {10, 20, 30, 255}, {90, 90, 240, 255}};
        SDL_SetPaletteColors(indexed->format->palette, colours, 0, 4);
        for (int y = 0; y < indexed->h; ++y)
            for (int x = 0; x < indexed->w; ++x)
                static_cast<uint8*>(indexed->pixels)[y * indexed->pitch + x] = uint8((x + y) % 4);
        SDL_SetColorKey(indexed.get(), SDL_TRUE, 2);
        ASSERT_EQ(IMG_SavePNG(indexed.get(), (fFolder / "keyed.png").c_str()), 0);
    }

    void ExpectSameAsSdl(const std::string& path, int keepWidth, int keepHeight)
    {
        SCOPED_TRACE(path);
        Surface reference(
            SDL_ConvertSurfaceFormat(IMG_Load(path.c_str()), SDL_PIXELFORMAT_BGRA32, 0),
            SDL_FreeSurface);
        ASSERT_NE(reference, nullptr);
        BPrivate::PictureRequest request;
        request.keepWidth = keepWidth;
        request.keepHeight = keepHeight;
        std::unique_ptr<BBitmap> picture(BTranslationUtils::GetBitmapFile(path.c_str(), request));
        ASSERT_NE(picture, nullptr);
        const int width = keepWidth > 0 ? std::min(keepWidth, reference->w) : reference->w;
        const int height = keepHeight > 0 ? std::min(keepHeight, reference->h) : reference->h;
        ASSERT_EQ(picture->Bounds(), BRect(0, 0, float(width - 1), float(height - 1)));
        for (int y = 0; y < height; ++y) {
            const auto* got =
                static_cast<const uint8*>(picture->Bits()) + y * picture->BytesPerRow();
            const auto* want = static_cast<const uint8*>(reference->pixels) + y * reference->pitch;
            ASSERT_EQ(std::memcmp(got, want, size_t(width) * 4), 0) << "row " << y;
        }
    }

    TempFolder fFolder;
};

TEST_F(Conversion, EveryPixelIsWhatSdlsConversionGives)
{
    ExpectSameAsSdl(fFolder / "tall.png", 0, 0);
    ExpectSameAsSdl(fFolder / "keyed.png", 0, 0);
}

TEST_F(Conversion, OnlyTheTopLeftPartAskedForIsKept)
{
    ExpectSameAsSdl(fFolder / "tall.png", 300, 1050);
    ExpectSameAsSdl(fFolder / "tall.png", 2000, 100); // narrower than asked: its own width
    ExpectSameAsSdl(fFolder / "keyed.png", 7, 5);
}

// A read cancelled before it begins, as when the player picks another background while the
// loader is still telling what kind of picture the chosen one is: it ends at once (a read that
// never ends fails by the test's time limit) without a picture, and the same file uncancelled
// still gives one. A PNG and a JPEG, since each kind goes to its own decoder.
TEST_F(Conversion, ACancelledReadGivesNoPicture)
{
    const Bytes jpeg = ProgressiveGrey(64, 3);
    std::ofstream(fFolder / "grey.jpg", std::ios::binary)
        .write(reinterpret_cast<const char*>(jpeg.data()), std::streamsize(jpeg.size()));
    for (const char* name : {"tall.png", "grey.jpg"}) {
        SCOPED_TRACE(name);
        const std::string path = fFolder / name;
        std::atomic<bool> cancel{true};
        BPrivate::PictureRequest request;
        request.cancel = &cancel;
        EXPECT_EQ(BTranslationUtils::GetBitmapFile(path.c_str(), request), nullptr);
        cancel = false;
        std::unique_ptr<BBitmap> picture(BTranslationUtils::GetBitmapFile(path.c_str(), request));
        EXPECT_NE(picture, nullptr);
    }
}

// A JPEG that takes the decoder a good while, cancelled in the middle: no picture comes back,
// not even the part the decoder had.
TEST(PictureCancel, AJpegCancelledWhileItDecodesGivesNoPicture)
{
    const Bytes slow = ProgressiveGrey(4096, 99);
    std::atomic<bool> cancel{false};
    BPrivate::PictureRequest request;
    request.cancel = &cancel;
    std::thread canceller([&cancel] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        cancel = true;
    });
    BBitmap* picture = BTranslationUtils::GetBitmap(slow.data(), slow.size(), request);
    canceller.join();
    EXPECT_EQ(picture, nullptr);
    delete picture;
}

} // namespace
