// Cairo drawing what the tile view draws: the peer of the tile face and board figures.
#pragma once

#include <cairo.h>

namespace bench {

// The label baselines as the tile view lays them out for a tile of that many pixels a side less
// one, from the bold font's ascent and the width of "0".
struct FaceLabels
{
    float x[4], y[4];
};
FaceLabels LayOutLabels(float tile, float ascent, float digitWidth);

// Aliased shapes and antialiased bold text of the label size, as the tile view uses them, with
// cairo's pixel centres moved onto whole coordinates. Returns the labels' layout.
FaceLabels SetUpForTiles(cairo_t* cr, float tile, float fontSize);

// A face with its left-top at the origin: numbers are left, top, right, bottom.
void CairoFace(cairo_t* cr, float tile, const int (&numbers)[4], const FaceLabels& labels);
// An empty cell: the grey fill and its sunken frame.
void CairoEmptyCell(cairo_t* cr, float tile);

} // namespace bench
