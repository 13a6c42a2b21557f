// The out-of-line pixel loops: glyph coverage blended over a row.
#include <PixelOps.h>

namespace render::pixel {

RENDER_HOT void MixCoverage(Word* p, const uint8_t* coverage, size_t count, uint32_t ink)
{
    using Lanes [[gnu::vector_size(32)]] = uint16_t;
    using Bytes [[gnu::vector_size(16)]] = uint8_t;
    Bytes inkBytes;
    const uint32_t ink4[4] = {ink, ink, ink, ink};
    std::memcpy(&inkBytes, ink4, 16);
    const Lanes inkLanes = __builtin_convertvector(inkBytes, Lanes);
    size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        uint32_t k4;
        std::memcpy(&k4, coverage + i, 4);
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
        std::memcpy(&under, p + i, 16);
        // round((ink * k + under * (255 - k)) / 255), exactly as Mix does it.
        Lanes t = inkLanes * k + __builtin_convertvector(under, Lanes) * (255 - k) + 128;
        t = (t + (t >> 8)) >> 8;
        Bytes out = __builtin_convertvector(t, Bytes);
        std::memcpy(p + i, &out, 16);
    }
    for (; i < count; i++) {
        if (coverage[i] != 0)
            p[i] = Mix(ink, p[i], coverage[i]);
    }
}

} // namespace render::pixel
