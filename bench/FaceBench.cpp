// One 100 px tile face: cairo drawing the tile painter's primitives (the peer), and the same
// primitives through the render library's painter alone (to see the view layer's share).
#include "CairoFace.h"

#include <BoardGeometry.h>
#include <DeferredFill.h>
#include <FontFace.h>
#include <Painter.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kTile = 100;                              // the view's bounds run from 0 to kTile
constexpr int kSide = kTile + 1;                        // so it is this many pixels wide
const float kFontSize = BoardGeometry::FontSize(kTile); // the label size of 100 px tiles

const int kNumbers[4] = {2, 4, 6, 0}; // left, top, right, bottom

using Labels = bench::FaceLabels;

Labels LayOut(float ascent, float digitWidth)
{
    return bench::LayOutLabels(kTile, ascent, digitWidth);
}

// Surface, context and font are set up before the loop, so they are not timed. Each pass starts by
// filling the whole square, so nothing of the pass before shows through.
void BM_CairoFace(benchmark::State& state)
{
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_t* cr = cairo_create(surface);
    const Labels labels = bench::SetUpForTiles(cr, kTile, kFontSize);
    for (auto _ : state) {
        bench::CairoFace(cr, kTile, kNumbers, labels);
        // Cairo may hold drawing back until a flush; the two calls after it keep the compiler from
        // dropping pixel writes that nobody reads.
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        benchmark::ClobberMemory();
    }
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
// PrintFigures() looks this case up by name as the baseline of the figure tileface, so renaming it
// here alone makes that figure print as missing.
BENCHMARK(BM_CairoFace)->Name("tileface/cairo_100px");

// The tile painter's calls, in its order, straight on a painter.
void PainterFace(render::Painter& p, const Labels& labels)
{
    using render::Color;
    using render::Mode;
    const float e = kTile, c = kTile / 2.0f;
    const Color shadow = {90, 90, 90, 255};
    Color colours[4];
    for (int i = 0; i < 4; i++) {
        const rgb_color colour = BoardGeometry::FaceColor(uint8(kNumbers[i]));
        colours[i] = {colour.red, colour.green, colour.blue, colour.alpha};
    }
    p.SetHighColor({224, 224, 224, 255});
    p.FillRect(0, 0, e, e);
    p.SetMode(Mode::Copy);
    // The colours are stored left, top, right, bottom but painted left, bottom, right, top, hence
    // the indices 0, 3, 2, 1. All four triangles meet at the centre, (50, 50).
    p.SetHighColor(colours[0]);
    p.FillTriangle(0, 0, 0, e, c, c);
    p.SetHighColor(colours[3]);
    p.FillTriangle(0, e, e, e, c, c);
    p.SetHighColor(colours[2]);
    p.FillTriangle(e, e, e, 0, c, c);
    p.SetHighColor(colours[1]);
    p.FillTriangle(0, 0, e, 0, c, c);
    p.SetHighColor(shadow);
    p.SetPenSize(3);
    p.StrokeLine(0, 0, e, e);
    p.StrokeLine(0, e, e, 0);
    p.SetHighColor({255, 255, 255, 255});
    // The pen stays at 1 from here on, so the outline and the rim set no size of their own.
    p.SetPenSize(1);
    p.StrokeLine(0, 0, e, e);
    p.StrokeLine(0, e, e, 0);
    p.SetHighColor(shadow);
    p.StrokeLine(0, 0, 0, e);
    p.StrokeLine(0, e, e, e);
    p.StrokeLine(e, 0, e, e);
    p.StrokeLine(0, 0, e, 0);
    p.SetMode(Mode::Blend);
    p.SetHighColor({255, 255, 255, 255});
    p.StrokeLine(1, 1, e - 1, 1);
    p.StrokeLine(1, 1, 1, e - 1);
    p.SetHighColor({0, 0, 0, 255});
    p.StrokeLine(1, e - 1, e - 1, e - 1);
    p.StrokeLine(e - 1, 1, e - 1, e - 1);
    p.SetMode(Mode::Alpha);
    for (int i = 0; i < 4; i++) {
        char text[4];
        std::snprintf(text, sizeof(text), "%d", kNumbers[i]);
        // Fixed for these kNumbers: black for the 4 on top, white for 2, 6 and 0. If the numbers
        // change, compare with BoardGeometry::NumberColor(), which the cairo version asks.
        p.SetHighColor(kNumbers[i] == 4 ? Color{0, 0, 0, 255} : Color{255, 255, 255, 255});
        p.DrawString(text, labels.x[i], labels.y[i]);
    }
}

void BM_PainterFace(benchmark::State& state)
{
    std::vector<uint32_t> pixels(size_t(kSide) * kSide);
    // One uint32_t per pixel and no padding: 101 pixels make a row of 404 bytes.
    render::Surface surface{reinterpret_cast<uint8_t*>(pixels.data()), kSide, kSide, kSide * 4};
    render::FontFace* bold = render::FontFace::Bold();
    if (bold == nullptr) {
        // The collecting reporter leaves out runs with an error, so this case then has no median.
        state.SkipWithError("no bold font");
        return;
    }
    const Labels labels =
        LayOut(bold->Metrics(kFontSize).ascent, bold->StringWidth("0", kFontSize));
    for (auto _ : state) {
        // A new painter for each pass, as PainterFace() leaves the mode at Alpha and sets none
        // before its first fill; a painter kept over would begin the next face in that mode. Its
        // construction is therefore timed too.
        render::Painter painter(surface);
        painter.SetFont(bold, kFontSize);
        PainterFace(painter, labels);
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PainterFace)->Name("painter/face_100px");

// The same face over a view colour held back, as a window's update draws a tile view.
void BM_PainterFaceHeld(benchmark::State& state)
{
    std::vector<uint32_t> pixels(size_t(kSide) * kSide);
    render::Surface surface{reinterpret_cast<uint8_t*>(pixels.data()), kSide, kSide, kSide * 4};
    render::FontFace* bold = render::FontFace::Bold();
    const Labels labels =
        LayOut(bold->Metrics(kFontSize).ascent, bold->StringWidth("0", kFontSize));
    render::DeferredFill fill;
    for (auto _ : state) {
        // Begun anew in each pass and attached to the painter before it draws, so that the fill is
        // still pending when the face arrives.
        fill.Begin(surface, surface.Bounds(), 0xffffffff);
        render::Painter painter(surface);
        painter.SetDeferredFill(&fill);
        painter.SetFont(bold, kFontSize);
        PainterFace(painter, labels);
        // Flushed inside the pass, so that the held fill's cost is counted and the pixels are
        // finished before they are handed to DoNotOptimize().
        fill.Flush();
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PainterFaceHeld)->Name("painter/face_100px_over_held_fill");

} // namespace

namespace {

// The face's parts one by one, to see where its time goes.
enum class Part
{
    Base,
    Triangles,
    WideDiagonals,
    ThinDiagonals,
    Outline,
    Rim,
    Digits
};

void BM_PainterPart(benchmark::State& state)
{
    // Not reset between passes: the Blend and Alpha parts work over what the pass before left, not
    // over this starting value.
    std::vector<uint32_t> pixels(size_t(kSide) * kSide, 0xff808080);
    render::Surface surface{reinterpret_cast<uint8_t*>(pixels.data()), kSide, kSide, kSide * 4};
    render::FontFace* bold = render::FontFace::Bold();
    const Labels labels =
        LayOut(bold->Metrics(kFontSize).ascent, bold->StringWidth("0", kFontSize));
    const float e = kTile, c = kTile / 2.0f;
    const Part part = Part(state.range(0));
    for (auto _ : state) {
        render::Painter p(surface);
        p.SetFont(bold, kFontSize);
        // One colour serves whichever part is drawn, so no colour changes are timed within it.
        // Making the painter and setting its font do count, so adding up the seven parts counts
        // that setup seven times.
        p.SetHighColor({90, 90, 90, 255});
        switch (part) {
        case Part::Base:
            p.FillRect(0, 0, e, e);
            break;
        case Part::Triangles:
            p.FillTriangle(0, 0, 0, e, c, c);
            p.FillTriangle(0, e, e, e, c, c);
            p.FillTriangle(e, e, e, 0, c, c);
            p.FillTriangle(0, 0, e, 0, c, c);
            break;
        case Part::WideDiagonals:
        case Part::ThinDiagonals:
            // Both cases make the same two strokes, so the gap between their figures is the cost
            // of the wider pen.
            p.SetPenSize(part == Part::WideDiagonals ? 3 : 1);
            p.StrokeLine(0, 0, e, e);
            p.StrokeLine(0, e, e, 0);
            break;
        case Part::Outline:
            p.StrokeLine(0, 0, 0, e);
            p.StrokeLine(0, e, e, e);
            p.StrokeLine(e, 0, e, e);
            p.StrokeLine(0, 0, e, 0);
            break;
        case Part::Rim:
            p.SetMode(render::Mode::Blend);
            p.StrokeLine(1, 1, e - 1, 1);
            p.StrokeLine(1, 1, 1, e - 1);
            p.StrokeLine(1, e - 1, e - 1, e - 1);
            p.StrokeLine(e - 1, 1, e - 1, e - 1);
            break;
        case Part::Digits:
            p.SetMode(render::Mode::Alpha);
            for (int i = 0; i < 4; i++) {
                char text[4];
                std::snprintf(text, sizeof(text), "%d", kNumbers[i]);
                p.DrawString(text, labels.x[i], labels.y[i]);
            }
            break;
        }
        benchmark::DoNotOptimize(pixels.data());
        benchmark::ClobberMemory();
    }
}
// The benchmark program groups samples by function name, without the argument, so each part is
// registered under a name of its own; under a shared one they would all fall into a single median.
BENCHMARK(BM_PainterPart)->Name("painter/part_base")->Arg(int(Part::Base));
BENCHMARK(BM_PainterPart)->Name("painter/part_triangles")->Arg(int(Part::Triangles));
BENCHMARK(BM_PainterPart)->Name("painter/part_pen3_diagonals")->Arg(int(Part::WideDiagonals));
BENCHMARK(BM_PainterPart)->Name("painter/part_pen1_diagonals")->Arg(int(Part::ThinDiagonals));
BENCHMARK(BM_PainterPart)->Name("painter/part_outline")->Arg(int(Part::Outline));
BENCHMARK(BM_PainterPart)->Name("painter/part_blend_rim")->Arg(int(Part::Rim));
BENCHMARK(BM_PainterPart)->Name("painter/part_digits")->Arg(int(Part::Digits));

} // namespace
