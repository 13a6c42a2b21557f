// BBitmap as a pixel buffer: sizes from bounds, refused shapes and spaces, copies.
#include <Bitmap.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Checks BBitmap from its constructor inputs to its raw bytes. Accepted bounds fix the width,
// height, row length and total size; refused ones leave a bitmap with an error status, no pixels
// and length 0. The copy test then writes through one bitmap's pointer to show that the other has
// separate memory.
TEST(Bitmap, SizeComesFromTheBoundsWhichIncludeBothEdges)
{
    struct Case
    {
        BRect bounds;
        int32 width, height;
    };
    // Both edges count, so the third case is 109 - 100 + 1 = 10 wide and 204 - 200 + 1 = 5 high,
    // and its bounds become 0, 0, 9, 4.
    const Case cases[] = {
        {BRect(0, 0, 59, 39), 60, 40},
        {BRect(0, 0, 0, 0), 1, 1},
        {BRect(100, 200, 109, 204), 10, 5}, // the origin is dropped
        {BRect(0, 0, 299, 224), 300, 225},
    };
    for (const Case& c : cases) {
        for (color_space space : {B_RGB32, B_RGBA32}) {
            BBitmap bitmap(c.bounds, space);
            ASSERT_EQ(bitmap.InitCheck(), B_OK);
            EXPECT_EQ(bitmap.Bounds(), BRect(0, 0, float(c.width - 1), float(c.height - 1)));
            // Four bytes a pixel and no padding: 60 wide gives 240 a row, and 40 rows give 9600.
            EXPECT_EQ(bitmap.BytesPerRow(), c.width * 4);
            EXPECT_EQ(bitmap.BitsLength(), c.width * 4 * c.height);
            EXPECT_EQ(bitmap.ColorSpace(), space);
            ASSERT_NE(bitmap.Bits(), nullptr);
            // Fresh pixels are all zero.
            auto* bytes = static_cast<const uint8*>(bitmap.Bits());
            for (int32 i = 0; i < bitmap.BitsLength(); ++i)
                ASSERT_EQ(bytes[i], 0) << i;
        }
    }
}

TEST(Bitmap, BadShapesAndSpacesAreRefused)
{
    // The NAN case matters because comparisons such as right < left are false for it, so a plain
    // test for inverted edges lets it through.
    const BRect badBounds[] = {
        BRect(0, 0, -1, 10),       // inverted
        BRect(),                   // the default rectangle is invalid
        BRect(0, 0, 100000, 10),   // too wide
        BRect(0, 0, 16383, 16383), // 256 megapixels
        BRect(0, 0, NAN, 10),
    };
    for (const BRect& bounds : badBounds) {
        BBitmap bitmap(bounds, B_RGB32);
        EXPECT_EQ(bitmap.InitCheck(), B_BAD_VALUE);
        EXPECT_EQ(bitmap.Bits(), nullptr);
        EXPECT_EQ(bitmap.BitsLength(), 0);
    }
    BBitmap wrongSpace(BRect(0, 0, 9, 9), B_NO_COLOR_SPACE);
    EXPECT_EQ(wrongSpace.InitCheck(), B_BAD_VALUE);
    EXPECT_EQ(wrongSpace.Bits(), nullptr);
}

TEST(Bitmap, ACopyHasItsOwnPixels)
{
    BBitmap original(BRect(0, 0, 2, 1), B_RGB32, true);
    auto* bytes = static_cast<uint8*>(original.Bits());
    // The picture is 3 by 2 pixels, 24 bytes, so the largest value is 23 * 7 = 161 and each byte
    // is different.
    for (int32 i = 0; i < original.BitsLength(); ++i)
        bytes[i] = uint8(i * 7);
    BBitmap copy(original);
    ASSERT_EQ(copy.InitCheck(), B_OK);
    EXPECT_EQ(copy.Bounds(), original.Bounds());
    EXPECT_EQ(copy.ColorSpace(), B_RGB32);
    EXPECT_TRUE(copy.AcceptsViews());
    EXPECT_NE(copy.Bits(), original.Bits());
    EXPECT_EQ(std::memcmp(copy.Bits(), original.Bits(), size_t(original.BitsLength())), 0);
    // Byte 0 was 0 when copied, so the copy must still hold 0 after this write.
    bytes[0] = 255;
    EXPECT_EQ(static_cast<uint8*>(copy.Bits())[0], 0);

    BBitmap invalid(BRect(0, 0, -1, -1), B_RGB32);
    // Copying a refused bitmap must give another one that reports an error.
    EXPECT_NE(BBitmap(invalid).InitCheck(), B_OK);
}

} // namespace
