// The painter: aliased shapes, antialiased text and images drawn into a Surface.
#pragma once

#include <Surface.h>

namespace render {

class DeferredFill;
class FontFace;

// Copy writes the high colour (its alpha plays no part) and copies images as they are.
// Over is Copy for shapes; an image drawn in it leaves kTransparentColor out and blends its
// other pixels by their own alpha. Blend writes the per-channel average of source and
// destination, rounded down. Alpha blends by the source alpha: the high colour's for shapes,
// each pixel's own for images.
// Text is antialiased in every mode: its coverage blends the high colour over what is there
// (multiplied by the high colour's alpha in Alpha mode).
// Pixels written by shapes and text come out opaque (alpha 255) except in Blend mode, where
// the alpha byte is averaged like the others.
enum class Mode
{
    Copy,
    Over,
    Blend,
    Alpha
};

// Coordinates are floats and integer values name pixel centres. A painter keeps an origin
// (added to every coordinate), a clip in surface pixels (always inside the surface), a high
// colour, a pen size, a mode and a font. Every primitive translates, clips and returns early
// when nothing is left, so no call can write outside the clip. Cheap to make: no allocation.
class Painter
{
public:
    explicit Painter(const Surface& surface);

    const Surface& Target() const { return fSurface; }

    // Device pixels per unit (1 to 4): coordinates, the origin, pen sizes and font sizes are
    // in units, the clip and the surface in device pixels. A unit pixel is an s by s block, so
    // inclusive rectangles and one-unit lines keep their rules in units; triangles, wide lines
    // and text are drawn at device resolution, their corners at the centres of their blocks.
    // Images are device pixels already (scaled once by their owner); only their place scales.
    void SetScale(int scale) { fScale = scale < 1 ? 1 : scale; }
    int Scale() const { return fScale; }

    void SetOrigin(float x, float y);
    float OriginX() const { return fOriginX; }
    float OriginY() const { return fOriginY; }

    // In surface pixels; intersected with the surface.
    void SetClip(const IntRect& clip);
    IntRect Clip() const { return fClip; }

    void SetHighColor(Color color) { fHigh = color; }
    Color HighColor() const { return fHigh; }
    void SetPenSize(float size) { fPenSize = size; }
    float PenSize() const { return fPenSize; }
    void SetMode(Mode mode) { fMode = mode; }
    Mode DrawingMode() const { return fMode; }
    // A fill held back on this painter's surface (see DeferredFill), or null: an opaque
    // FillRect over all of it drops it, anything else drawn writes it out first. Not owned.
    void SetDeferredFill(DeferredFill* fill) { fDeferred = fill; }
    // The face is not owned; null draws no text.
    void SetFont(FontFace* face, float size);
    FontFace* Face() const { return fFace; }
    float FontSize() const { return fFontSize; }

    // The pixels whose centres lie inside or on the rectangle; nothing when left > right or
    // top > bottom.
    void FillRect(float left, float top, float right, float bottom);
    // Rectangles of surface pixels (not units: no origin, no scale) within the clip, in one
    // call: a view colour around many children is a few hundred of them.
    void FillBoxes(const IntRect* boxes, size_t count);
    // The pixels whose centres lie inside or on the triangle, so triangles that share an edge
    // both cover the pixels on it.
    void FillTriangle(float x1, float y1, float x2, float y2, float x3, float y3);
    // Pen size 1 or less: a Bresenham line between the rounded ends, both included. A wider
    // pen: the pixels whose centres lie within half the pen size of the segment.
    void StrokeLine(float x1, float y1, float x2, float y2);
    // Draws UTF-8 text from the start of its baseline and returns its advance (the sum of the
    // glyph advances, as FontFace::StringWidth gives it). Invalid bytes show as U+FFFD.
    float DrawString(const char* utf8, float x, float y);
    // Draws the part srcRect of src with its top-left pixel at (x, y), in the current mode.
    void DrawImage(const Surface& src, const IntRect& srcRect, float x, float y);
    // Repeats src across area (pixel centres in painter coordinates, both edges included),
    // with one copy's top-left pixel at (originX, originY); in the current mode.
    void TileImage(const Surface& src, float originX, float originY, const IntRect& area);

private:
    // Runs body(writer) with the pixel writer of the current mode and high colour.
    template <class Body> void WithInk(const Body& body) const;
    void BlitRow(uint32_t* dst, const uint32_t* src, int count) const;
    // Glyph coverage over rows of count pixels from dst (a pixel of the surface).
    void BlendCoverage(uint32_t* dst, const uint8_t* coverage, size_t coveragePerRow, int count,
                       int rows) const;
    // The held-back fill when it is active on this surface, else null.
    DeferredFill* ActiveDeferred() const;
    // Writes out the held-back fill before other drawing.
    void SettleDeferred() const;
    // A coordinate in units (before the origin) as a device coordinate.
    double Device(float unit, float origin) const;

    Surface fSurface;
    IntRect fClip;
    float fOriginX = 0;
    float fOriginY = 0;
    Color fHigh = {0, 0, 0, 255};
    float fPenSize = 1;
    Mode fMode = Mode::Copy;
    FontFace* fFace = nullptr;
    float fFontSize = 12;
    DeferredFill* fDeferred = nullptr;
    int fScale = 1;
};

} // namespace render
