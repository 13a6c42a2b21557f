// Cairo drawing a tile face or an empty cell with the tile view's primitives, in its order.
#include "CairoFace.h"

#include <BoardGeometry.h>

#include <cstdio>

namespace bench {

namespace {

void Source(cairo_t* cr, rgb_color colour)
{
    cairo_set_source_rgb(cr, colour.red / 255., colour.green / 255., colour.blue / 255.);
}

constexpr double kShadow = 90 / 255.;
constexpr double kBase = 224 / 255.;

void Line(cairo_t* cr, double x1, double y1, double x2, double y2)
{
    cairo_move_to(cr, x1, y1);
    cairo_line_to(cr, x2, y2);
    cairo_stroke(cr);
}

} // namespace

// Gives the left end of each label's baseline, in the order left, top, right, bottom. With a tile
// of 100, an ascent of 20 and digits 12 wide they come to (13, 60), (44, 30), (75, 60) and (44,
// 85).
FaceLabels LayOutLabels(float tile, float ascent, float digitWidth)
{
    const float s = tile, h = ascent, w = digitWidth;
    return {{s / 4 - w, (s - w) / 2, s * 0.75f, (s - w) / 2},
            {(s + h) / 2, s / 4 + h / 4, (s + h) / 2, s * 0.75f + h / 2}};
}

FaceLabels SetUpForTiles(cairo_t* cr, float tile, float fontSize)
{
    cairo_translate(cr, 0.5, 0.5);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_select_font_face(cr, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
    cairo_set_font_size(cr, fontSize);
    // Text stays antialiased, as ours is.
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(cr, options);
    cairo_font_options_destroy(options);
    cairo_font_extents_t font;
    // Measured only once the face, size and options are set, as the extents depend on them.
    cairo_font_extents(cr, &font);
    cairo_text_extents_t zero;
    cairo_text_extents(cr, "0", &zero);
    return LayOutLabels(tile, float(font.ascent), float(zero.x_advance));
}

// Cairo's pixel centres lie at half coordinates; SetUpForTiles shifts by half a pixel so that
// the same centres are hit, aliased, as by our painter.
void CairoFace(cairo_t* cr, float tile, const int (&numbers)[4], const FaceLabels& labels)
{
    const double e = tile, c = tile / 2.0;
    cairo_set_source_rgb(cr, kBase, kBase, kBase);
    cairo_rectangle(cr, -0.5, -0.5, e + 1, e + 1);
    cairo_fill(cr);

    // left, bottom, right, top, as drawn
    const double corners[4][4] = {{0, 0, 0, e}, {0, e, e, e}, {e, e, e, 0}, {0, 0, e, 0}};
    // The corners run left, bottom, right, top, but numbers run left, top, right, bottom: the
    // second triangle takes numbers[3], the bottom one.
    const int side[4] = {0, 3, 2, 1};
    for (int i = 0; i < 4; i++) {
        Source(cr, BoardGeometry::FaceColor(uint8(numbers[side[i]])));
        cairo_move_to(cr, corners[i][0], corners[i][1]);
        cairo_line_to(cr, corners[i][2], corners[i][3]);
        cairo_line_to(cr, c, c);
        cairo_close_path(cr);
        cairo_fill(cr);
    }

    auto diagonals = [&](double width, double grey) {
        cairo_set_source_rgb(cr, grey, grey, grey);
        cairo_set_line_width(cr, width);
        Line(cr, 0, 0, e, e);
        Line(cr, 0, e, e, 0);
    };
    // The wide dark pass goes first, so that the thin white one leaves a dark border along both
    // its sides. The second pass also leaves the width at 1 and the cap square for the outline and
    // rim below.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    diagonals(3, kShadow);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    diagonals(1, 1);

    cairo_set_source_rgb(cr, kShadow, kShadow, kShadow);
    cairo_rectangle(cr, 0, 0, e, e);
    cairo_stroke(cr);

    // Half-transparent white and black over the face average it, as the blend mode does.
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    // Both edges form one path with one stroke, so the corner they share is blended once.
    cairo_move_to(cr, 1, e - 1);
    cairo_line_to(cr, 1, 1);
    cairo_line_to(cr, e - 1, 1);
    cairo_stroke(cr);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.5);
    cairo_move_to(cr, 1, e - 1);
    cairo_line_to(cr, e - 1, e - 1);
    cairo_line_to(cr, e - 1, 1);
    cairo_stroke(cr);

    for (int i = 0; i < 4; i++) {
        char text[4];
        std::snprintf(text, sizeof(text), "%d", numbers[i]);
        Source(cr, BoardGeometry::NumberColor(uint8(numbers[i])));
        cairo_move_to(cr, labels.x[i], labels.y[i]);
        cairo_show_text(cr, text);
    }
}

void CairoEmptyCell(cairo_t* cr, float tile)
{
    const double e = tile;
    cairo_set_source_rgb(cr, kBase, kBase, kBase);
    cairo_rectangle(cr, -0.5, -0.5, e + 1, e + 1);
    cairo_fill(cr);
    // Set here because the context keeps whatever was last used, and a fresh one has cairo's
    // default width of 2 and butt caps.
    cairo_set_line_width(cr, 1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
    cairo_set_source_rgb(cr, kShadow, kShadow, kShadow);
    Line(cr, 0, 0, 0, e);
    // Stops one pixel short, leaving the top right corner to the white right edge; the white
    // bottom edge likewise ends at 1 and leaves the bottom left corner dark. For a tile of 100 the
    // top runs from 0 to 99.
    Line(cr, 0, 0, e - 1, 0);
    cairo_set_source_rgb(cr, 1, 1, 1);
    Line(cr, e, e, e, 0);
    Line(cr, e, e, 1, e);
}

} // namespace bench
