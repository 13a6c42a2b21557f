// A scalable font loaded with FreeType, its metrics and widths, and its cached glyphs.
#pragma once

#include <FontMetrics.h>
#include <GlyphCache.h>

#include <memory>
#include <mutex>
#include <string>

namespace render {

// One point is one pixel. Sizes are kept to 1/64 of a point and must be above 0 and at most
// kMaxFontSize; other sizes measure 0 and draw nothing. Safe to use from several threads.
class FontFace
{
public:
    static constexpr float kMaxFontSize = 512;

    // The desktop's sans-serif, bold and regular, found through fontconfig (DejaVu Sans Bold
    // and Book where nothing else is configured). Looked up once; null when no usable font
    // is found or the lookup takes over 5 s, and then LoadError() says why and what to do.
    static FontFace* Bold();
    // Starts that lookup on a thread of its own and returns at once, so that a program can
    // let fontconfig read its configuration (several milliseconds) while it opens its window;
    // Bold, Plain and LoadError wait for it. Calling it again, or after a lookup, does nothing.
    static void StartLookup();
    static FontFace* Plain();
    static std::string LoadError();

    // Loads a font file; null with *error set when it cannot be used. A code point the font
    // lacks is drawn from the first font fontconfig ranks after it that has it (FcFontSort),
    // so that a text in any language shows no boxes where an installed font can show it.
    static std::unique_ptr<FontFace> Open(const std::string& path, int index, std::string* error);

    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& Path() const { return fPath; }
    FontMetrics Metrics(float size);
    // The sum of the glyph advances of UTF-8 text and of the kerning between them.
    float StringWidth(const char* utf8, float size);
    // The font's kerning between two code points at a size, to add to the pen after the
    // left one's advance; 0 where the font gives none, or either comes from another font.
    // The left code point 0 stands for the start of a text.
    float Kerning(uint32_t left, uint32_t right, float size);
    // The glyph of a code point at a size, rendered on first use; the pointer stays valid
    // as long as the face. Null for a size out of range.
    const Glyph* GlyphFor(uint32_t codePoint, float size);

private:
    struct Impl;

public:
    // A run of glyph lookups (a string's): the face's lock is taken once, when the first
    // lookup needs it, and held to the end, rather than taken for each glyph. Glyphs of code
    // points below 128 already rendered at the size are found without it. Nothing else of the
    // face may be called while one holds the lock on this thread.
    class Hold
    {
    public:
        explicit Hold(FontFace& face);
        ~Hold();
        Hold(const Hold&) = delete;
        Hold& operator=(const Hold&) = delete;
        // As FontFace::GlyphFor and FontFace::Kerning.
        const Glyph* GlyphFor(uint32_t codePoint, float size);
        float Kerning(uint32_t left, uint32_t right, float size);

    private:
        void Lock();

        Impl& fImpl;
        std::unique_lock<std::mutex> fLock;
    };

private:
    explicit FontFace(std::unique_ptr<Impl> impl, std::string path);
    static std::unique_ptr<FontFace> Load(const std::string& path, int index, bool fallback,
                                          std::string* error);
    bool HasCodePoint(uint32_t codePoint);

    std::unique_ptr<Impl> fImpl;
    std::string fPath;
};

} // namespace render
