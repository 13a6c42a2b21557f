// The painter's images and text: pixel rows and glyph coverage blended in the current mode.
#include <Painter.h>

#include <FontFace.h>
#include <PixelOps.h>
#include <Utf8Decoder.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace render {

namespace {

using pixel::Word;

// Image positions are rounded to whole pixels and held within this, far outside any surface,
// so that offsets computed from them cannot overflow.
constexpr double kFar = double(1 << 30);

// Halves go up: 2.5 becomes 3 and -2.5 becomes -2. NaN has no int value and the clamp would let it
// through, so positions are tested with isfinite before they get here.
int RoundHeld(double v)
{
    return int(std::clamp(std::floor(v + 0.5), -kFar, kFar));
}

Word* RowOf(const Surface& s, int y)
{
    return reinterpret_cast<Word*>(s.bits + size_t(y) * s.bytesPerRow);
}

// a mod b for b > 0, never negative.
int Wrap(int64_t a, int b)
{
    // The remainder takes the sign of a, so -3 and 8 leave -3, which is moved up to 5.
    int64_t r = a % b;
    return int(r < 0 ? r + b : r);
}

const uint32_t kTransparentRgb = PackPixel(kTransparentColor) & pixel::kRgbMask;

} // namespace

// Neither run is clipped here: the caller has to keep count pixels inside both rows.
void Painter::BlitRow(uint32_t* dst, const uint32_t* src, int count) const
{
    Word* d = reinterpret_cast<Word*>(dst);
    const Word* s = reinterpret_cast<const Word*>(src);
    switch (fMode) {
    case Mode::Copy:
        std::memmove(d, s, size_t(count) * 4);
        return;
    case Mode::Blend:
        for (int i = 0; i < count; i++)
            d[i] = pixel::Average(s[i], d[i]);
        return;
    case Mode::Over:
    case Mode::Alpha:
        // Over drops the key colour first, whatever its alpha byte; after that both modes weigh
        // each pixel by its own alpha. Mix gets the source with alpha forced to 255, so an opaque
        // destination stays opaque: at a = 128 a destination alpha of 255 stays 255, and 0 becomes
        // 128.
        for (int i = 0; i < count; i++) {
            uint32_t p = s[i];
            if (fMode == Mode::Over && (p & pixel::kRgbMask) == kTransparentRgb)
                continue;
            uint32_t a = p >> 24;
            if (a == 255)
                d[i] = p;
            else if (a != 0)
                d[i] = pixel::Mix(p | pixel::kAlphaOpaque, d[i], a);
        }
        return;
    }
}

// The scale moves the position only; each source pixel still covers one device pixel.
void Painter::DrawImage(const Surface& src, const IntRect& srcRect, float x, float y)
{
    double tx = (double(x) + fOriginX) * fScale, ty = (double(y) + fOriginY) * fScale;
    if (!src.IsValid() || !std::isfinite(tx) || !std::isfinite(ty) || fClip.IsEmpty())
        return;
    IntRect from = srcRect.Intersect(src.Bounds());
    if (from.IsEmpty())
        return;
    // Where srcRect's own top-left goes; a part cut off by the source bounds shifts with it.
    int64_t shiftX = int64_t(RoundHeld(tx)) - srcRect.left;
    // Device row = source row + shiftY. With srcRect.top at -2 and ty at 10 the shift is 12, so
    // source row 0 lands on row 12.
    int64_t shiftY = int64_t(RoundHeld(ty)) - srcRect.top;
    IntRect to;
    // The limits reach one past the clip so that an image wholly outside comes out empty. With a
    // clip of 0 to 99, columns 150 to 159 clamp to left 100 and right 99. The sums are 64-bit, so
    // the extra one cannot overflow.
    to.left = int(std::clamp<int64_t>(from.left + shiftX, fClip.left, int64_t(fClip.right) + 1));
    to.right = int(std::clamp<int64_t>(from.right + shiftX, int64_t(fClip.left) - 1, fClip.right));
    to.top = int(std::clamp<int64_t>(from.top + shiftY, fClip.top, int64_t(fClip.bottom) + 1));
    to.bottom =
        int(std::clamp<int64_t>(from.bottom + shiftY, int64_t(fClip.top) - 1, fClip.bottom));
    if (to.IsEmpty())
        return;
    // Must come before the loop, which writes fSurface directly and in the blending modes also
    // reads what is there.
    SettleDeferred();
    int sx = int(to.left - shiftX);
    for (int row = to.top; row <= to.bottom; row++) {
        const Word* s = RowOf(src, int(row - shiftY)) + sx;
        BlitRow(RowOf(fSurface, row) + to.left, s, to.CountColumns());
    }
}

void Painter::TileImage(const Surface& src, float originX, float originY, const IntRect& area)
{
    double tx = (double(originX) + fOriginX) * fScale, ty = (double(originY) + fOriginY) * fScale;
    if (!src.IsValid() || !std::isfinite(tx) || !std::isfinite(ty) || fClip.IsEmpty())
        return;
    // Whole-pixel positions move by the rounded origin; each unit of area is a block.
    int64_t ox = RoundHeld(fOriginX), oy = RoundHeld(fOriginY);
    const int64_t s = fScale;
    IntRect to;
    to.left = int(std::clamp<int64_t>((area.left + ox) * s, fClip.left, int64_t(fClip.right) + 1));
    // Edges are inclusive, so the last unit reaches to its block's last pixel: at scale 2, units 3
    // to 4 with no origin cover columns 6 to 9.
    to.right = int(
        std::clamp<int64_t>((area.right + ox) * s + s - 1, int64_t(fClip.left) - 1, fClip.right));
    to.top = int(std::clamp<int64_t>((area.top + oy) * s, fClip.top, int64_t(fClip.bottom) + 1));
    to.bottom = int(
        std::clamp<int64_t>((area.bottom + oy) * s + s - 1, int64_t(fClip.top) - 1, fClip.bottom));
    if (to.IsEmpty())
        return;
    SettleDeferred();
    // The device pixel where a tile's top-left falls. It fixes the pattern's phase, so clipping or
    // a different area does not shift the tiles.
    int64_t startX = RoundHeld(tx), startY = RoundHeld(ty);
    for (int row = to.top; row <= to.bottom; row++) {
        const Word* s = RowOf(src, Wrap(row - startY, src.height));
        Word* d = RowOf(fSurface, row);
        int x = to.left;
        // The first run may start inside a tile, later ones at its column 0. For width 8, startX 3
        // and columns 0 to 12, sx is 5 and the runs are 3, 8 and 2 pixels.
        int sx = Wrap(x - startX, src.width);
        while (x <= to.right) {
            int count = std::min(src.width - sx, to.right - x + 1);
            BlitRow(d + x, s + sx, count);
            x += count;
            sx = 0;
        }
    }
}

void Painter::BlendCoverage(uint32_t* dst, const uint8_t* coverage, size_t coveragePerRow,
                            int count, int rows) const
{
    Word* d = reinterpret_cast<Word*>(dst);
    const size_t pixelsPerRow = size_t(fSurface.bytesPerRow) / 4;
    // MixCoverage needs opaque ink, so the colour's own alpha is left out here and applied through
    // the coverage below.
    uint32_t ink = PackPixel({fHigh.red, fHigh.green, fHigh.blue, 255});
    if (fMode != Mode::Alpha || fHigh.alpha == 255) {
        pixel::MixCoverage(d, pixelsPerRow, coverage, coveragePerRow, size_t(count), size_t(rows),
                           ink);
        return;
    }
    if (fHigh.alpha == 0)
        return;
    // Alpha mode scales the coverage by the colour's alpha; a glyph row is short.
    uint8_t scaled[256];
    for (int row = 0; row < rows; row++, d += pixelsPerRow, coverage += coveragePerRow) {
        // Rows wider than the buffer go in pieces: 300 pixels as 256 and 44. Each piece is a
        // single row, so the strides passed are 0.
        for (int start = 0; start < count; start += 256) {
            int n = std::min(256, count - start);
            for (int i = 0; i < n; i++)
                scaled[i] = uint8_t(pixel::MulDiv255(coverage[start + i], fHigh.alpha));
            pixel::MixCoverage(d + start, 0, scaled, 0, size_t(n), 1, ink);
        }
    }
}

// Returns the width in units, without origin or scale, even when nothing can be drawn; a glyph
// that cannot be had makes it 0.
float Painter::DrawString(const char* utf8, float x, float y)
{
    if (fFace == nullptr || utf8 == nullptr)
        return 0;
    // Laid out in units with the advances FontFace::StringWidth adds; each glyph is
    // rasterised at scale times the size and placed at its pen position's device pixel.
    double penX = double(x) + fOriginX, baseY = (double(y) + fOriginY) * fScale;
    bool drawable = std::isfinite(penX) && std::isfinite(baseY) && !fClip.IsEmpty();
    int baseline = drawable ? RoundHeld(baseY) : 0;
    if (drawable)
        SettleDeferred();
    // Summed in float in the same order as FontFace::StringWidth, so the two agree exactly.
    float width = 0;
    FontFace::Hold glyphs(*fFace);
    uint32_t previous = 0;
    while (uint32_t codePoint = NextCodePoint(utf8)) {
        width += glyphs.Kerning(previous, codePoint, fFontSize);
        previous = codePoint;
        const Glyph* glyph = glyphs.GlyphFor(codePoint, fFontSize);
        if (glyph == nullptr)
            return 0;
        // The advance comes from the unscaled glyph and the coverage from the scaled one, so the
        // scale does not alter the returned width.
        const Glyph* shape = fScale == 1 ? glyph : glyphs.GlyphFor(codePoint, fFontSize * fScale);
        if (shape == nullptr)
            return 0;
        if (drawable && shape->width > 0) {
            int64_t left = int64_t(RoundHeld((penX + width) * fScale)) + shape->left;
            // Rows count downwards and shape->top upwards from the baseline: baseline 100 and top
            // 12 put the first row at 88.
            int64_t top = int64_t(baseline) - shape->top;
            int64_t x0 = std::max<int64_t>(left, fClip.left);
            int64_t x1 = std::min<int64_t>(left + shape->width - 1, fClip.right);
            int64_t y0 = std::max<int64_t>(top, fClip.top);
            int64_t y1 = std::min<int64_t>(top + shape->height - 1, fClip.bottom);
            if (x0 <= x1 && y0 <= y1) {
                // Skips the rows and columns cut off by the clip. Coverage rows stay shape->width
                // bytes apart however few columns are drawn.
                const uint8_t* coverage =
                    shape->coverage.data() + size_t(y0 - top) * shape->width + (x0 - left);
                BlendCoverage(RowOf(fSurface, int(y0)) + x0, coverage, size_t(shape->width),
                              int(x1 - x0 + 1), int(y1 - y0 + 1));
            }
        }
        width += glyph->advance;
    }
    return width;
}

} // namespace render
