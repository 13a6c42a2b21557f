// A rectangle that includes both of its edges: 0 to 60 spans 61 pixels, Width() is 60.
#pragma once

#include <Point.h>

#include <algorithm>
#include <cmath>

// Stores four edges and derives sizes, moves, hit tests and combinations from them. Edges are
// taken as given, neither reordered nor checked, so a rectangle may be invalid, with right below
// left or bottom below top. Intersection and union use that state to stand for an empty area.
class BRect
{
public:
    float left = 0;
    float top = 0;
    // With left and top at 0, the -1 edges make a default rectangle invalid, so it can start a
    // union without adding to it.
    float right = -1;
    float bottom = -1;

    constexpr BRect() = default;
    constexpr BRect(float l, float t, float r, float b) : left(l), top(t), right(r), bottom(b) {}
    constexpr BRect(BPoint leftTop, BPoint rightBottom)
        : left(leftTop.x), top(leftTop.y), right(rightBottom.x), bottom(rightBottom.y)
    {
    }

    void Set(float l, float t, float r, float b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }

    // The distance between the edges, so a rectangle one pixel wide gives 0.
    constexpr float Width() const { return right - left; }
    constexpr float Height() const { return bottom - top; }
    // The next whole number at or above the width.
    int IntegerWidth() const { return int(std::ceil(right - left)); }
    int IntegerHeight() const { return int(std::ceil(bottom - top)); }
    constexpr bool IsValid() const { return left <= right && top <= bottom; }

    constexpr BPoint LeftTop() const { return BPoint(left, top); }
    constexpr BPoint RightTop() const { return BPoint(right, top); }
    constexpr BPoint LeftBottom() const { return BPoint(left, bottom); }
    constexpr BPoint RightBottom() const { return BPoint(right, bottom); }

    void OffsetBy(float dx, float dy)
    {
        left += dx;
        right += dx;
        top += dy;
        bottom += dy;
    }
    void OffsetBy(BPoint d) { OffsetBy(d.x, d.y); }
    // Shifts by the difference, which keeps the size: 10 to 30 moved to 5 becomes 5 to 25.
    void OffsetTo(float x, float y) { OffsetBy(x - left, y - top); }
    void OffsetTo(BPoint p) { OffsetTo(p.x, p.y); }
    BRect OffsetByCopy(float dx, float dy) const
    {
        BRect r = *this;
        r.OffsetBy(dx, dy);
        return r;
    }
    BRect OffsetToCopy(float x, float y) const
    {
        BRect r = *this;
        r.OffsetTo(x, y);
        return r;
    }
    // Both sides move, so the width shrinks by twice dx: 0 to 60 inset by 5 is 5 to 55. Negative
    // values grow the rectangle, and too large an inset leaves it invalid.
    void InsetBy(float dx, float dy)
    {
        left += dx;
        right -= dx;
        top += dy;
        bottom -= dy;
    }
    BRect InsetByCopy(float dx, float dy) const
    {
        BRect r = *this;
        r.InsetBy(dx, dy);
        return r;
    }

    constexpr bool Contains(BPoint p) const
    {
        return p.x >= left && p.x <= right && p.y >= top && p.y <= bottom;
    }
    constexpr bool Contains(const BRect& r) const
    {
        return r.left >= left && r.right <= right && r.top >= top && r.bottom <= bottom;
    }
    constexpr bool Intersects(const BRect& r) const
    {
        // Edges are inclusive, so 0 to 10 and 10 to 20 intersect.
        return IsValid() && r.IsValid() && r.left <= right && r.right >= left && r.top <= bottom &&
               r.bottom >= top;
    }
    // Intersection; invalid when the two do not meet.
    BRect operator&(const BRect& r) const
    {
        // For 0 to 10 and 20 to 30 this gives left 20 and right 10, which IsValid rejects.
        return BRect(std::max(left, r.left), std::max(top, r.top), std::min(right, r.right),
                     std::min(bottom, r.bottom));
    }
    // Smallest rectangle holding both; an invalid operand is ignored.
    BRect operator|(const BRect& r) const
    {
        if (!IsValid())
            return r;
        if (!r.IsValid())
            return *this;
        // Any gap is covered too: 0 to 10 and 20 to 30 give 0 to 30.
        return BRect(std::min(left, r.left), std::min(top, r.top), std::max(right, r.right),
                     std::max(bottom, r.bottom));
    }
    constexpr bool operator==(const BRect& r) const
    {
        return left == r.left && top == r.top && right == r.right && bottom == r.bottom;
    }
    constexpr bool operator!=(const BRect& r) const { return !(*this == r); }
};
