// ClipRegion: disjoint rectangles, unions by cutting the new part around what is already held.
#include <ClipRegion.h>

namespace BPrivate {

namespace {

// Appends the parts of a that lie outside b: up to four bands (above, below, left, right).
void Subtract(const render::IntRect& a, const render::IntRect& b, std::vector<render::IntRect>* out)
{
    render::IntRect cut = a.Intersect(b);
    if (cut.IsEmpty()) {
        out->push_back(a);
        return;
    }
    if (a.top < cut.top)
        out->push_back({a.left, a.top, a.right, cut.top - 1});
    if (cut.bottom < a.bottom)
        out->push_back({a.left, cut.bottom + 1, a.right, a.bottom});
    if (a.left < cut.left)
        out->push_back({a.left, cut.top, cut.left - 1, cut.bottom});
    if (cut.right < a.right)
        out->push_back({cut.right + 1, cut.top, a.right, cut.bottom});
}

} // namespace

render::IntRect ClipRegion::Bounds() const
{
    render::IntRect bounds;
    for (const render::IntRect& r : fRects)
        bounds = bounds.Union(r);
    return bounds;
}

void ClipRegion::Include(const render::IntRect& rect)
{
    if (rect.IsEmpty())
        return;
    // One pass of plain tests first: a rectangle inside a held one adds nothing, and one that
    // meets none is added whole. Views invalidate themselves one by one, so these are the
    // usual cases; cutting each against every held rectangle made a new board's few hundred
    // invalidations cost most of its building.
    bool meets = false;
    for (const render::IntRect& held : fRects) {
        render::IntRect cut = held.Intersect(rect);
        if (cut == rect)
            return;
        meets = meets || !cut.IsEmpty();
    }
    if (!meets) {
        fRects.push_back(rect);
        return;
    }
    // Held rectangles inside the new one go, so a whole-window invalidation after many small
    // ones leaves one rectangle rather than the window cut around them.
    std::erase_if(fRects,
                  [&](const render::IntRect& held) { return held.Intersect(rect) == held; });
    // Keep the rectangles disjoint: add only what no held rectangle covers yet.
    std::vector<render::IntRect> pieces{rect};
    std::vector<render::IntRect> next;
    for (const render::IntRect& held : fRects) {
        next.clear();
        for (const render::IntRect& piece : pieces)
            Subtract(piece, held, &next);
        pieces.swap(next);
        if (pieces.empty())
            return;
    }
    fRects.insert(fRects.end(), pieces.begin(), pieces.end());
}

void ClipRegion::Include(const ClipRegion& region)
{
    for (const render::IntRect& r : region.fRects)
        Include(r);
}

void ClipRegion::Exclude(const render::IntRect& rect)
{
    if (rect.IsEmpty() || fRects.empty())
        return;
    std::vector<render::IntRect> next;
    next.reserve(fRects.size() + 4);
    for (const render::IntRect& held : fRects)
        Subtract(held, rect, &next);
    fRects.swap(next);
}

void ClipRegion::IntersectWith(const render::IntRect& rect)
{
    size_t kept = 0;
    for (const render::IntRect& held : fRects) {
        render::IntRect cut = held.Intersect(rect);
        if (!cut.IsEmpty())
            fRects[kept++] = cut;
    }
    fRects.resize(kept);
}

void ClipRegion::IntersectWith(const ClipRegion& region)
{
    if (region.fRects.size() == 1) {
        IntersectWith(region.fRects.front());
        return;
    }
    // Both sets are disjoint, so their pieces' overlaps are too.
    std::vector<render::IntRect> kept;
    for (const render::IntRect& held : fRects) {
        for (const render::IntRect& other : region.fRects) {
            render::IntRect cut = held.Intersect(other);
            if (!cut.IsEmpty())
                kept.push_back(cut);
        }
    }
    fRects.swap(kept);
}

bool ClipRegion::Intersects(const render::IntRect& rect) const
{
    for (const render::IntRect& held : fRects) {
        if (!held.Intersect(rect).IsEmpty())
            return true;
    }
    return false;
}

bool ClipRegion::Contains(int x, int y) const
{
    for (const render::IntRect& held : fRects) {
        if (held.Contains(x, y))
            return true;
    }
    return false;
}

void ClipRegion::OffsetBy(int dx, int dy)
{
    for (render::IntRect& held : fRects)
        held = held.Offset(dx, dy);
}

} // namespace BPrivate
