// Rendered glyphs kept per (code point, size) so that each is rasterized once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace render {

// A grey-level coverage bitmap (0 = none, 255 = full) and where it sits: its top-left pixel
// is `left` pixels right of the pen and `top` pixels above the baseline.
struct Glyph
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    float advance = 0;
    std::vector<uint8_t> coverage; // width * height bytes, row after row
};

// Not locked itself: the font face that owns it serialises access. Entries are never removed
// or moved, so a pointer handed out stays valid as long as the cache.
class GlyphCache
{
public:
    // Size in 1/64 of a point.
    const Glyph* Find(uint32_t codePoint, int size64) const;
    const Glyph* Insert(uint32_t codePoint, int size64, Glyph glyph);
    size_t Count() const { return fGlyphs.size(); }

private:
    static uint64_t Key(uint32_t codePoint, int size64)
    {
        return uint64_t(codePoint) << 32 | uint32_t(size64);
    }

    std::unordered_map<uint64_t, Glyph> fGlyphs;
};

} // namespace render
