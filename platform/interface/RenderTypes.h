// The interface kit's colours and drawing modes in the rasterizer's terms (internal).
#pragma once

#include <GraphicsDefs.h>
#include <Painter.h>
#include <Surface.h>

namespace BPrivate {

inline render::Color ToRenderColor(rgb_color c)
{
    return {c.red, c.green, c.blue, c.alpha};
}

// The modes the rasterizer does not know draw as copy.
inline render::Mode ToRenderMode(drawing_mode mode)
{
    switch (mode) {
    case B_OP_OVER:
        return render::Mode::Over;
    case B_OP_BLEND:
        return render::Mode::Blend;
    case B_OP_ALPHA:
        return render::Mode::Alpha;
    default:
        return render::Mode::Copy;
    }
}

} // namespace BPrivate
