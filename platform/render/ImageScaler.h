// ImageScaler: a picture enlarged by a whole factor with smooth (bilinear) filtering.
#pragma once

#include <Surface.h>

namespace render {

// Writes src enlarged scale times into dst, which must be exactly scale times src's size.
// Channels are filtered on their own, alpha too, so pixels whose alpha is unused keep their
// colour. kTransparentColor stays a sharp key: a device pixel is that colour exactly where its
// nearest source pixel was, and key pixels never tint their neighbours.
void ScaleImage(const Surface& src, int scale, const Surface& dst);

} // namespace render
