// Rendered glyphs kept per (code point, size).
#include <GlyphCache.h>

#include <utility>

namespace render {

const Glyph* GlyphCache::Find(uint32_t codePoint, int size64) const
{
    auto found = fGlyphs.find(Key(codePoint, size64));
    return found == fGlyphs.end() ? nullptr : &found->second;
}

const Glyph* GlyphCache::Insert(uint32_t codePoint, int size64, Glyph glyph)
{
    // An unordered_map keeps its elements in place through rehashing.
    auto [where, added] = fGlyphs.try_emplace(Key(codePoint, size64), std::move(glyph));
    (void)added;
    return &where->second;
}

} // namespace render
