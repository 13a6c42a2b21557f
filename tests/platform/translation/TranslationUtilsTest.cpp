// Pictures from resources and files: decoded to the right size and pixels, and null,
// quickly, for everything that is not a whole, readable picture file.
#include "../../common/FileContents.h"
#include "../storage/TempFolder.h"

#include <Bitmap.h>
#include <TranslationUtils.h>

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8>;

struct Pixel
{
    // The order is the order of the bytes in memory: At fills the members from offsets 0 to 3 of a
    // pixel, so moving one would swap channels in every check.
    uint8 b, g, r, a;
};

Pixel At(const BBitmap& bitmap, int x, int y)
{
    // Rows are stepped by BytesPerRow, not by width times 4, since a row may be padded. Nothing is
    // range-checked here: x and y must lie inside the bitmap.
    auto* row = static_cast<const uint8*>(bitmap.Bits()) + y * bitmap.BytesPerRow();
    return Pixel{row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
}

// The colour the test pictures have at (x, y): a pattern in which every pixel differs.
SDL_Color Pattern(int x, int y)
{
    // Red depends on x alone and green on y alone, so a shifted or swapped row or column shows up
    // at once. Over the 17 by 9 picture nothing wraps: red reaches 208, green 232, blue falls to
    // 143 and alpha runs from 40 to 200, so no pixel is opaque.
    return SDL_Color{uint8(x * 13), uint8(y * 29), uint8(255 - x * 7), uint8(40 + y * 20)};
}

using Surface = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// An RGBA picture whose pixel at x, y is colour(x, y).
Surface PaintedSurface(int width, int height, const std::function<SDL_Color(int, int)>& colour)
{
    // RGBA32 means the bytes r, g, b, a in memory on either endianness, which is what the
    // byte-wise writes below rely on.
    Surface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32),
                    SDL_FreeSurface);
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<uint8*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            const SDL_Color c = colour(x, y);
            row[x * 4] = c.r;
            row[x * 4 + 1] = c.g;
            row[x * 4 + 2] = c.b;
            row[x * 4 + 3] = c.a;
        }
    }
    return surface;
}

Surface PatternSurface(int width, int height)
{
    return PaintedSurface(width, height, Pattern);
}

// Left half one colour, right half another: blocks that a JPEG keeps close to exact.
Surface TwoColourSurface(int width, int height)
{
    // For the 32 pixel wide picture the edge falls between columns 15 and 16. That is a multiple
    // of both 8 and 16, so no JPEG block mixes the colours, even where chroma is stored at half
    // size.
    return PaintedSurface(width, height, [width](int x, int) {
        return x < width / 2 ? SDL_Color{200, 40, 30, 255} : SDL_Color{20, 90, 220, 255};
    });
}

// Each test runs on a new fixture object, so it finds both pictures freshly written and may add
// files of its own to the folder.
class Pictures : public ::testing::Test
{
protected:
    void SetUp() override
    {
        fPng = fFolder / "pattern.png";
        fJpeg = fFolder / "blocks.jpg";
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its source files. The temporary surface lives until the end of the whole statement,
        // which keeps the raw pointer valid during the save.
        ASSERT_EQ(IMG_SavePNG(PatternSurface(17, 9).get(), fPng.c_str()), 0);
        ASSERT_EQ(IMG_SaveJPG(TwoColourSurface(32, 16).get(), fJpeg.c_str(), 100), 0);
    }
    TempFolder fFolder;
    std::string fPng, fJpeg;
};

TEST_F(Pictures, APngFileDecodesToItsExactPixels)
{
    std::unique_ptr<BBitmap> bitmap(BTranslationUtils::GetBitmapFile(fPng.c_str()));
    ASSERT_NE(bitmap, nullptr);
    // Bounds are inclusive, so 17 by 9 pixels end at 16 and 8.
    EXPECT_EQ(bitmap->Bounds(), BRect(0, 0, 16, 8));
    EXPECT_EQ(bitmap->ColorSpace(), B_RGBA32);
    for (int y = 0; y < 9; ++y) {
        for (int x = 0; x < 17; ++x) {
            Pixel p = At(*bitmap, x, y);
            SDL_Color c = Pattern(x, y);
            // ASSERT stops at the first wrong pixel; a picture wrong throughout would otherwise
            // report up to 612 mismatches.
            ASSERT_EQ(p.r, c.r) << x << "," << y;
            ASSERT_EQ(p.g, c.g) << x << "," << y;
            ASSERT_EQ(p.b, c.b) << x << "," << y;
            ASSERT_EQ(p.a, c.a) << x << "," << y;
        }
    }
}

// The 32 by 16 test JPEG: a red block on the left, a blue one on the right. Lossy, so near
// the colours; the block centres are far from the edge between them. Takes the bitmap over.
void ExpectTwoColourJpeg(BBitmap* decoded)
{
    std::unique_ptr<BBitmap> bitmap(decoded);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Bounds(), BRect(0, 0, 31, 15));
    const Pixel left = At(*bitmap, 4, 8);
    const Pixel right = At(*bitmap, 27, 8);
    EXPECT_NEAR(left.r, 200, 6);
    EXPECT_NEAR(left.g, 40, 6);
    EXPECT_NEAR(left.b, 30, 6);
    EXPECT_NEAR(right.r, 20, 6);
    EXPECT_NEAR(right.g, 90, 6);
    EXPECT_NEAR(right.b, 220, 6);
    EXPECT_EQ(left.a, 255);
}

TEST_F(Pictures, AJpegFileDecodesToItsSizeAndColours)
{
    ExpectTwoColourJpeg(BTranslationUtils::GetBitmapFile(fJpeg.c_str()));
}

// A CMYK JPEG as Adobe's programs write it (inverted inks; here made by ImageMagick from the
// two colours above) shows those colours, not its inks read as red, green and blue; also
// with fill bytes before its frame's marker, which a JPEG may have before any marker.
TEST(PictureFormats, ACmykJpegShowsItsColours)
{
    const std::string path = QUADREL_TEST_DATA "/two-colours-cmyk.jpg";
    ExpectTwoColourJpeg(BTranslationUtils::GetBitmapFile(path.c_str()));

    Bytes filled = ReadFileBytes(path);
    const Bytes frame = {0xFF, 0xC0};
    const auto at = std::search(filled.begin(), filled.end(), frame.begin(), frame.end());
    ASSERT_NE(at, filled.end());
    filled.insert(at, 3, 0xFF);
    ExpectTwoColourJpeg(BTranslationUtils::GetBitmap(filled.data(), filled.size()));
}

// A BMP with the oldest, 12-byte header (16-bit sides), as ImageMagick's BMP2 writes it: two
// by two pixels of 24 bits, rows bottom-up and padded to four bytes.
TEST(PictureFormats, ABmpWithTheOldestHeaderDecodes)
{
    const Bytes bmp = {
        'B', 'M', 42,  0,   0,   0,   0, 0, 0, 0, 26, 0, 0, 0, // file header
        12,  0,   0,   0,   2,   0,   2, 0, 1, 0, 24, 0,       // core header: 2 x 2, 24 bits
        30,  40,  200, 220, 90,  20,  0, 0,                    // bottom row: B, G, R each
        0,   0,   0,   255, 255, 255, 0, 0,                    // top row
    };
    std::unique_ptr<BBitmap> bitmap(BTranslationUtils::GetBitmap(bmp.data(), bmp.size()));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Bounds(), BRect(0, 0, 1, 1));
    const Pixel expected[2][2] = {{{0, 0, 0, 255}, {255, 255, 255, 255}},
                                  {{30, 40, 200, 255}, {220, 90, 20, 255}}};
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 2; ++x) {
            const Pixel p = At(*bitmap, x, y);
            EXPECT_EQ((std::vector<int>{p.b, p.g, p.r, p.a}),
                      (std::vector<int>{expected[y][x].b, expected[y][x].g, expected[y][x].r,
                                        expected[y][x].a}))
                << x << "," << y;
        }
    }
}

TEST(PictureResources, AnEmbeddedPngDecodesByTypeAndName)
{
    std::unique_ptr<BBitmap> bitmap(BTranslationUtils::GetBitmap(FourCC("PNG "), "tiny-rgba.png"));
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Bounds(), BRect(0, 0, 2, 1));
    struct Expected
    {
        int x, y;
        uint8 r, g, b, a;
    };
    // The pixel 10, 20, 30 with alpha 40 catches a decoder that premultiplies: its red would come
    // out near 2. White with alpha 0 checks that colour survives under full transparency.
    const Expected expected[] = {
        {0, 0, 255, 0, 0, 255}, {1, 0, 0, 255, 0, 255},   {2, 0, 0, 0, 255, 255},
        {0, 1, 10, 20, 30, 40}, {1, 1, 255, 255, 255, 0}, {2, 1, 128, 64, 32, 255},
    };
    for (const Expected& e : expected) {
        Pixel p = At(*bitmap, e.x, e.y);
        EXPECT_EQ(p.r, e.r) << e.x << "," << e.y;
        EXPECT_EQ(p.g, e.g) << e.x << "," << e.y;
        EXPECT_EQ(p.b, e.b) << e.x << "," << e.y;
        EXPECT_EQ(p.a, e.a) << e.x << "," << e.y;
    }
    // Type and name must both match: the name that just worked gives null under another type.
    EXPECT_EQ(BTranslationUtils::GetBitmap(FourCC("JPEG"), "tiny-rgba.png"), nullptr);
    EXPECT_EQ(BTranslationUtils::GetBitmap(FourCC("PNG "), "missing.png"), nullptr);
    EXPECT_EQ(BTranslationUtils::GetBitmap(FourCC("TEXT"), "not-a-picture"), nullptr);
}

TEST_F(Pictures, EveryTruncationOfAPngOrJpegGivesNull)
{
    for (const std::string& source : {fPng, fJpeg}) {
        Bytes whole = ReadFileBytes(source);
        ASSERT_GT(whole.size(), 60u);
        // The uncut bytes must decode first, or null for the cut ones would prove nothing.
        std::unique_ptr<BBitmap> full(BTranslationUtils::GetBitmap(whole.data(), whole.size()));
        ASSERT_NE(full, nullptr);
        // The last round drops a single byte, so even a file whose pixel data is all there is
        // refused when its end is incomplete.
        for (size_t length = 1; length < whole.size(); ++length) {
            BBitmap* partial = BTranslationUtils::GetBitmap(whole.data(), length);
            EXPECT_EQ(partial, nullptr) << source << " cut to " << length << " bytes";
            // Normally this deletes null, which does nothing; it matters only when the check above
            // has failed.
            delete partial;
        }
    }
    // And through a file, as the backgrounds menu reads them.
    Bytes whole = ReadFileBytes(fJpeg);
    whole.resize(whole.size() * 2 / 3);
    WriteFileBytes(fFolder / "cut.jpg", whole);
    EXPECT_EQ(BTranslationUtils::GetBitmapFile((fFolder / "cut.jpg").c_str()), nullptr);
}

// The file keeps its full length and its header, so unlike the truncated ones it can be refused
// only for its content.
TEST_F(Pictures, ADamagedPngGivesNull)
{
    Bytes bytes = ReadFileBytes(fPng);
    // A byte in the middle of the image data: its chunk's CRC no longer matches.
    bytes[bytes.size() / 2] ^= 0x55;
    WriteFileBytes(fFolder / "damaged.png", bytes);
    EXPECT_EQ(BTranslationUtils::GetBitmapFile((fFolder / "damaged.png").c_str()), nullptr);
}

// The CRC-32 that PNG chunks use, bit by bit over the half-open range from..to: it starts with all
// ones, works from the low bit with the reflected polynomial, and is inverted at the end.
uint32 Crc(const Bytes& bytes, size_t from, size_t to)
{
    uint32 crc = 0xFFFFFFFFu;
    for (size_t i = from; i < to; ++i) {
        crc ^= bytes[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}

// Overwrites four bytes in place, most significant first: 100000 becomes 00 01 86 A0. The caller
// must make sure that at + 4 does not pass the end.
void PutBig32(Bytes& bytes, size_t at, uint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + size_t(i)] = uint8(value >> (24 - 8 * i));
}

TEST_F(Pictures, AbsurdSizesGiveNullWithoutDecoding)
{
    // A PNG whose header claims 100000 by 100000 pixels, with a correct CRC.
    Bytes png = ReadFileBytes(fPng);
    // After the 8 byte signature and the 4 byte length, the IHDR type stands at 12, width at 16,
    // height at 20 and the CRC at 29.
    PutBig32(png, 16, 100000);
    PutBig32(png, 20, 100000);
    // The CRC covers type and data, bytes 12 to 28. Were it left stale, the file would be refused
    // as damaged and the size would never be put to the test.
    PutBig32(png, 29, Crc(png, 12, 29));
    EXPECT_EQ(BTranslationUtils::GetBitmap(png.data(), png.size()), nullptr);

    // A JPEG whose frame claims 65535 by 65535.
    Bytes jpeg = ReadFileBytes(fJpeg);
    bool patched = false;
    // Starts past the two byte start marker and looks for a baseline (C0) or progressive (C2)
    // frame. Height and width are bytes 5 to 8 counted from the marker, and the bound at + 9 keeps
    // those writes inside the data.
    for (size_t at = 2; at + 9 < jpeg.size() && !patched; ++at) {
        if (jpeg[at] == 0xFF && (jpeg[at + 1] == 0xC0 || jpeg[at + 1] == 0xC2)) {
            for (size_t i = 5; i < 9; ++i)
                jpeg[at + i] = 0xFF;
            patched = true;
        }
    }
    // An unpatched file is still a good picture, and the next check would then fail for a
    // misleading reason.
    ASSERT_TRUE(patched);
    EXPECT_EQ(BTranslationUtils::GetBitmap(jpeg.data(), jpeg.size()), nullptr);
}

TEST_F(Pictures, ThingsThatAreNotReadablePictureFilesGiveNull)
{
    WriteFileBytes(fFolder / "notes.txt", Bytes{'h', 'e', 'l', 'l', 'o', '\n'});
    WriteFileBytes(fFolder / "empty.png", Bytes{});
    Bytes header = ReadFileBytes(fPng);
    // Eight bytes are exactly the PNG signature, with no chunk after it.
    header.resize(8);
    WriteFileBytes(fFolder / "signature-only.png", header);
    ASSERT_EQ(mkdir((fFolder / "folder.png").c_str(), 0755), 0);
    // Nobody ever writes to this pipe, so a plain blocking open for reading would wait forever
    // instead of failing.
    ASSERT_EQ(mkfifo((fFolder / "fifo.png").c_str(), 0600), 0);
    // The two links name each other, so resolving either never reaches a file. The first can be
    // made before its target exists, as symlink does not check it.
    ASSERT_EQ(symlink("loop-b.png", (fFolder / "loop-a.png").c_str()), 0);
    ASSERT_EQ(symlink("loop-a.png", (fFolder / "loop-b.png").c_str()), 0);
    ASSERT_EQ(symlink("pattern.png", (fFolder / "link.png").c_str()), 0);

    // /dev/zero never reaches an end and /dev/null is at its end at once; missing.png is never
    // created.
    const std::string bad[] = {
        fFolder / "notes.txt",
        fFolder / "empty.png",
        fFolder / "signature-only.png",
        fFolder / "folder.png",
        fFolder / "fifo.png",
        fFolder / "loop-a.png",
        fFolder / "missing.png",
        "/dev/zero",
        "/dev/null",
        "",
    };
    for (const std::string& path : bad)
        EXPECT_EQ(BTranslationUtils::GetBitmapFile(path.c_str()), nullptr) << path;
    EXPECT_EQ(BTranslationUtils::GetBitmapFile(nullptr), nullptr);
    EXPECT_EQ(BTranslationUtils::GetBitmap(nullptr, 10), nullptr);

    // A link to a good picture is fine: only the end of the chain must be a regular file.
    std::unique_ptr<BBitmap> linked(
        BTranslationUtils::GetBitmapFile((fFolder / "link.png").c_str()));
    EXPECT_NE(linked, nullptr);
}

} // namespace
