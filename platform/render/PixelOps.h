// Per-pixel arithmetic and the per-mode writers shared by the painter's paths (internal).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace render::pixel {

// Pixel rows are reached through this type so that 32-bit access to a byte buffer is allowed.
using Word [[gnu::may_alias]] = uint32_t;

inline constexpr uint32_t kRgbMask = 0x00ffffff;
inline constexpr uint32_t kAlphaOpaque = 0xff000000;

// The hot span loops are built twice, for AVX2 and for the baseline, and the better one is
// picked when the program loads; the helpers below are inline so they take either form.
// Clang cannot clone templates, so its builds (the fuzzers) take the baseline alone.
#if defined(__x86_64__) && defined(__has_attribute) && !defined(__clang__)
#if __has_attribute(target_clones) && !defined(__SANITIZE_THREAD__)
#define RENDER_HOT __attribute__((target_clones("avx2", "default")))
#endif
#endif
#ifndef RENDER_HOT
#define RENDER_HOT
#endif

// A pixel made ready for Fill: eight copies in a 32-byte block, built once for a shape rather
// than once a span (a compiler builds a vector of one value lane by lane).
struct FillValue
{
    using Block [[gnu::vector_size(32)]] = uint32_t;
    Block block;

    explicit FillValue(uint32_t value)
        : block{value, value, value, value, value, value, value, value}
    {
    }
    uint32_t Value() const { return block[0]; }
};

// Writes `count` copies of a pixel. Spans of a face are short (a few to a hundred pixels), so
// the end is written with one last store that may overlap the one before rather than a tail
// loop: storing the same value twice is harmless. Compilers do not vectorise a plain fill
// loop at -O2, so the stores are spelled out as 32 and 16-byte blocks.
inline void Fill(Word* p, size_t count, const FillValue& value)
{
    // A copy the stores cannot reach, so it stays in a register.
    const FillValue::Block block = value.block;
    if (count >= 8) {
        Word* last = p + count - 8;
        for (; p < last; p += 8)
            std::memcpy(p, &block, 32);
        std::memcpy(last, &block, 32);
    } else if (count >= 4) {
        std::memcpy(p, &block, 16);
        std::memcpy(p + count - 4, &block, 16);
    } else if (count > 0) {
        const uint32_t v = value.Value();
        p[0] = v;
        p[count / 2] = v;
        p[count - 1] = v;
    }
}

// Fill for spans of a big box: the middle is written with non-temporal stores, which write
// whole cache lines without reading them first and leave the caches to other work; the ends
// (and short spans) as Fill writes them. Whoever hands the pixels on afterwards must order
// these stores first (_mm_sfence).
inline void Stream(Word* p, size_t count, const FillValue& value)
{
#if !defined(__SSE2__)
    Fill(p, count, value);
#else
    if (count < 16) {
        Fill(p, count, value);
        return;
    }
    Word* end = p + count;
    Fill(p, 4, value);
    Fill(end - 4, 4, value);
    const __m128i block = _mm_set1_epi32(int(value.Value()));
    // 16-byte aligned, so at most three pixels in, which the first Fill has written.
    Word* q = reinterpret_cast<Word*>((reinterpret_cast<uintptr_t>(p) + 15) & ~uintptr_t(15));
    for (; q + 4 <= end; q += 4)
        _mm_stream_si128(reinterpret_cast<__m128i*>(q), block);
#endif
}

// Orders the Stream stores before any store that follows.
inline void StreamDone()
{
#if defined(__SSE2__)
    _mm_sfence();
#endif
}

// The average of each of the four bytes, rounded down.
inline uint32_t Average(uint32_t a, uint32_t b)
{
    return (a & b) + (((a ^ b) & 0xfefefefe) >> 1);
}

// Each byte becomes round((s * a + d * (255 - a)) / 255), two bytes per multiply. Lanes stay
// below 65536 all the way (255 * 255 + 128 + 254), so nothing carries into a neighbour.
inline uint32_t Mix(uint32_t src, uint32_t dst, uint32_t a)
{
    uint32_t na = 255 - a;
    uint32_t rb = (src & 0x00ff00ff) * a + (dst & 0x00ff00ff) * na + 0x00800080;
    rb = ((rb + ((rb >> 8) & 0x00ff00ff)) >> 8) & 0x00ff00ff;
    uint32_t ag = ((src >> 8) & 0x00ff00ff) * a + ((dst >> 8) & 0x00ff00ff) * na + 0x00800080;
    ag = (ag + ((ag >> 8) & 0x00ff00ff)) & 0xff00ff00;
    return rb | ag;
}

// round(a * b / 255) for bytes.
inline uint32_t MulDiv255(uint32_t a, uint32_t b)
{
    uint32_t t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Blends ink over `count` pixels of each of `rows` rows by a coverage byte each: Mix, four
// pixels per step in 16-bit lanes (which the compiler maps to SIMD registers). Every
// step is blended, empty and solid ones too (the formula leaves them exact): skipping them
// cost more in mispredicted branches than it saved. A glyph is one call. ink must be opaque.
// Defined out of line, built for AVX2 and the baseline.
void MixCoverage(Word* p, size_t pixelsPerRow, const uint8_t* coverage, size_t coveragePerRow,
                 size_t count, size_t rows, uint32_t ink);

// Writers of a solid colour, one per way a shape can touch a pixel. The shape loops are
// written once as templates over these, so the mode is settled outside the inner loops.
struct Store
{
    FillValue ink;
    explicit Store(uint32_t value) : ink(value) {}
    void Put(Word* p) const { *p = ink.Value(); }
    void Run(Word* p, size_t n) const { Fill(p, n, ink); }
};

struct Halve
{
    uint32_t ink;
    void Put(Word* p) const { *p = Average(ink, *p); }
    void Run(Word* p, size_t n) const
    {
        for (size_t i = 0; i < n; i++)
            p[i] = Average(ink, p[i]);
    }
};

struct Blend
{
    uint32_t ink;
    uint32_t alpha; // 1 to 254
    void Put(Word* p) const { *p = Mix(ink, *p, alpha); }
    void Run(Word* p, size_t n) const
    {
        for (size_t i = 0; i < n; i++)
            p[i] = Mix(ink, p[i], alpha);
    }
};

} // namespace render::pixel
