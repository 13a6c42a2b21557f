// ClipRegion: a set of whole pixels kept as disjoint rectangles (update areas and view clips).
#pragma once

#include <Surface.h>

#include <vector>

namespace BPrivate {

// Small and simple: a view tree has tens to a few hundred rectangles at most, so linear
// scans beat any cleverer structure here.
class ClipRegion
{
public:
    ClipRegion() = default;
    explicit ClipRegion(const render::IntRect& rect) { Include(rect); }

    bool IsEmpty() const { return fRects.empty(); }
    const std::vector<render::IntRect>& Rects() const { return fRects; }
    // The smallest rectangle holding every pixel; empty for an empty region.
    render::IntRect Bounds() const;

    void MakeEmpty() { fRects.clear(); }
    void Include(const render::IntRect& rect);
    void Include(const ClipRegion& region);
    void Exclude(const render::IntRect& rect);
    void IntersectWith(const render::IntRect& rect);
    void IntersectWith(const ClipRegion& region);
    bool Intersects(const render::IntRect& rect) const;
    bool Contains(int x, int y) const;
    void OffsetBy(int dx, int dy);

private:
    std::vector<render::IntRect> fRects;
};

} // namespace BPrivate
