// The vertical measures of a font at one size, in pixels.
#pragma once

namespace render {

struct FontMetrics
{
    float ascent = 0;
    float descent = 0; // positive: the distance below the baseline
    float leading = 0;
};

} // namespace render
