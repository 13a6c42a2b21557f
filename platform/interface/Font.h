// BFont: a face and a size; metrics and widths come from the render library's FontFace.
#pragma once

#include <FontMetrics.h>
#include <InterfaceDefs.h>
#include <SupportDefs.h>

namespace render {
class FontFace;
}

// The font's ascent, descent and leading, as the render library measures them.
using font_height = render::FontMetrics;

// A BFont is a small value: copying it copies the face's name and the size. The face itself
// is looked up (through fontconfig) the first time a font is measured or drawn with, so that
// making views and fonts costs nothing. When no usable font exists that first use prints
// which package to install (fonts-dejavu-core) and ends the program with status 1.
class BFont
{
public:
    // The desktop's plain face at 12 points.
    BFont();
    BFont(const BFont& font) = default;
    explicit BFont(const BFont* font);
    BFont& operator=(const BFont& font) = default;

    bool operator==(const BFont& o) const { return fFace == o.fFace && fSize == o.fSize; }
    bool operator!=(const BFont& o) const { return !(*this == o); }

    // Points; one point is one pixel. Sizes outside 0 < size <= 512 are ignored.
    void SetSize(float size);
    float Size() const { return fSize; }

    void GetHeight(font_height* height) const;
    float StringWidth(const char* utf8) const;
    float StringWidth(const char* utf8, int32 length) const;

    // Copies the parts of source that mask names (B_FONT_FAMILY_AND_STYLE, B_FONT_SIZE);
    // the others have no meaning here.
    void CopyFrom(const BFont& source, uint32 mask);

    // ---- Platform use. ----
    enum class Face : uint8
    {
        Plain,
        Bold
    };
    // The render face; never null (no font at all ends the program, see above).
    render::FontFace* RenderFace() const;
    Face FaceKind() const { return fFace; }
    constexpr BFont(Face face, float size) : fFace(face), fSize(size) {}

private:
    Face fFace = Face::Plain;
    float fSize = 12;
};

extern const BFont* be_plain_font;
extern const BFont* be_bold_font;
