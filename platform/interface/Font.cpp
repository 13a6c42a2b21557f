// BFont: faces resolved on first use through the render library, with a clear stop if none exists.
#include <Font.h>

#include <FontFace.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// Constant initialization makes both fonts ready before any dynamic initializer runs, so static
// objects in other files can copy them through the pointers below.
constinit const BFont sPlainFont(BFont::Face::Plain, 12);
constinit const BFont sBoldFont(BFont::Face::Bold, 12);

} // namespace

const BFont* be_plain_font = &sPlainFont;
const BFont* be_bold_font = &sBoldFont;

BFont::BFont() = default;

BFont::BFont(const BFont* font)
{
    // A null font leaves the member defaults: plain face, 12 points.
    if (font)
        *this = *font;
}

void BFont::SetSize(float size)
{
    // A rejected size keeps the previous one; NaN fails both comparisons and is rejected too.
    if (size > 0 && size <= render::FontFace::kMaxFontSize)
        fSize = size;
}

void BFont::CopyFrom(const BFont& source, uint32 mask)
{
    // Each bit is tested alone, so B_FONT_ALL copies both parts and B_FONT_SHEAR by itself changes
    // nothing.
    if (mask & B_FONT_FAMILY_AND_STYLE)
        fFace = source.fFace;
    if (mask & B_FONT_SIZE)
        fSize = source.fSize;
}

render::FontFace* BFont::RenderFace() const
{
    render::FontFace* face =
        fFace == Face::Bold ? render::FontFace::Bold() : render::FontFace::Plain();
    if (face)
        return face;
    // Nothing can be drawn without a font; say what to install rather than show empty windows.
    std::string why = render::FontFace::LoadError();
    std::fprintf(stderr, "no usable font: %s\n", why.c_str());
    if (why.find("fonts-dejavu-core") == std::string::npos &&
        why.find("fontconfig") == std::string::npos)
        std::fprintf(stderr, "install the package fonts-dejavu-core\n");
    // _Exit skips destructors and atexit handlers and may not flush streams, so the message is
    // flushed first.
    std::fflush(stderr);
    std::_Exit(1);
}

void BFont::GetHeight(font_height* height) const
{
    if (!height)
        return;
    *height = RenderFace()->Metrics(fSize);
}

float BFont::StringWidth(const char* utf8) const
{
    return utf8 ? RenderFace()->StringWidth(utf8, fSize) : 0;
}

float BFont::StringWidth(const char* utf8, int32 length) const
{
    if (!utf8 || length <= 0)
        return 0;
    // The length counts bytes and is an upper limit: "abc" with length 10 measures 3 bytes. The
    // copy supplies the terminator that a slice of a longer text lacks.
    std::string text(utf8, strnlen(utf8, size_t(length)));
    return RenderFace()->StringWidth(text.c_str(), fSize);
}
