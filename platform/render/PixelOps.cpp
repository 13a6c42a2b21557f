// The out-of-line pixel loops: glyph coverage blended over a block of rows.
#include <PixelOps.h>

namespace render::pixel {

namespace {

using Lanes [[gnu::vector_size(32)]] = uint16_t;
using Bytes [[gnu::vector_size(16)]] = uint8_t;

// Four pixels at p mixed with ink by their coverage bytes, into *out rather than stored
// (vectors go by pointer: passed by value their ABI would differ between the two builds).
inline void MixFour(const Word* p, const uint8_t* coverage, const Lanes& inkLanes, Bytes* out)
{
    uint32_t k4;
    std::memcpy(&k4, coverage, 4);
    // Each coverage byte spread over its pixel's four channels by one shuffle.
    Bytes spread = {};
    std::memcpy(&spread, &k4, 4);
#if defined(__clang__)
    spread =
        __builtin_shufflevector(spread, spread, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3);
#else
    spread = __builtin_shuffle(spread, Bytes{0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3});
#endif
    Lanes k = __builtin_convertvector(spread, Lanes);
    Bytes under;
    std::memcpy(&under, p, 16);
    // round((ink * k + under * (255 - k)) / 255), exactly as Mix does it.
    Lanes t = inkLanes * k + __builtin_convertvector(under, Lanes) * (255 - k) + 128;
    t = (t + (t >> 8)) >> 8;
    *out = __builtin_convertvector(t, Bytes);
}

} // namespace

RENDER_HOT void MixCoverage(Word* p, size_t pixelsPerRow, const uint8_t* coverage,
                            size_t coveragePerRow, size_t count, size_t rows, uint32_t ink)
{
    Bytes inkBytes;
    const uint32_t ink4[4] = {ink, ink, ink, ink};
    std::memcpy(&inkBytes, ink4, 16);
    const Lanes inkLanes = __builtin_convertvector(inkBytes, Lanes);
    for (size_t row = 0; row < rows; row++, p += pixelsPerRow, coverage += coveragePerRow) {
        if (count < 4) {
            for (size_t i = 0; i < count; i++)
                p[i] = Mix(ink, p[i], coverage[i]);
            continue;
        }
        // The last four, which may overlap the step before them, are worked out from the
        // pixels as they were before any step is stored: the pixels both hold come out the
        // same from either, and no pixel is left to a loop of its own.
        const size_t tail = count - 4;
        Bytes last, out;
        MixFour(p + tail, coverage + tail, inkLanes, &last);
        for (size_t i = 0; i < tail; i += 4) {
            MixFour(p + i, coverage + i, inkLanes, &out);
            std::memcpy(p + i, &out, 16);
        }
        std::memcpy(p + tail, &last, 16);
    }
}

} // namespace render::pixel
