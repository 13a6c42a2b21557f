// Aliased shapes: which pixels rectangles, triangles and lines of each pen size cover.
#include <TestCanvas.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

namespace render::test {
namespace {

// Draws filled rectangles, triangles and lines in one ink on small canvases and compares the set
// of changed pixels with the exact set expected. A pixel counts by its centre, which lies at whole
// coordinates, and a centre on an edge is covered. Simple shapes carry hand-written sets.
// Triangles and wide lines are instead compared with slow predicates that decide each centre in
// integers, so rounding in the expectation can't hide an error in the painter. Each drawing gets a
// fresh canvas, so no pixels carry over from one case to the next.
constexpr Color kInk = {200, 100, 50, 255};

// The edges are given before the origin is added, while the expected set is in surface pixels
// after it.
struct RectCase
{
    const char* name;
    float originX, originY;
    float left, top, right, bottom;
    PixelSet expected;
};

// A centre x is covered when left <= x <= right, and y likewise. Edges 1.5 to 3.5 therefore take
// columns 2 and 3, and 1.2 to 3.9 take rows 2 and 3. The origin is added before this rounding: 0
// to 2 moved by 0.5 becomes 0.5 to 2.5, which covers columns 1 and 2.
TEST(FillRectTest, CoversCentresInsideOrOnTheEdges)
{
    const RectCase cases[] = {
        {"whole pixels include both edges", 0, 0, 2, 3, 5, 7, RectSet(2, 3, 5, 7)},
        {"a single pixel", 0, 0, 4, 4, 4, 4, RectSet(4, 4, 4, 4)},
        {"fractions round inwards", 0, 0, 1.5f, 1.2f, 3.5f, 3.9f, RectSet(2, 2, 3, 3)},
        {"no centre inside", 0, 0, 2.2f, 2.2f, 2.8f, 9, {}},
        {"inverted is empty", 0, 0, 5, 3, 2, 7, {}},
        {"origin moves it", 10, 5, 0, 0, 3, 3, RectSet(10, 5, 13, 8)},
        {"half-pixel origin", 0.5f, 0, 0, 0, 2, 0, RectSet(1, 0, 2, 0)},
    };
    for (const RectCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestCanvas canvas(20, 20);
        Painter painter(canvas.Target());
        painter.SetOrigin(c.originX, c.originY);
        painter.SetHighColor(kInk);
        painter.FillRect(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(canvas.Changed(), c.expected);
    }
}

// Both edges are inclusive, so 0 to 60 is 61 columns. The surface is wider than that, so a column
// too many would show instead of being cut off at the border.
TEST(FillRectTest, ViewFromZeroToSixtyIsSixtyOnePixelsWide)
{
    TestCanvas canvas(70, 3);
    Painter painter(canvas.Target());
    painter.SetHighColor(kInk);
    painter.FillRect(0, 0, 60, 0);
    EXPECT_EQ(canvas.Changed(), RectSet(0, 0, 60, 0));
}

// Boxes of 128 KiB and more are written past the caches, their rows' ends with plain stores.
TEST(FillRectTest, LargeBoxesCoverExactlyTheirPixels)
{
    struct Case
    {
        const char* name;
        IntRect box;
        IntRect clip;
    };
    const IntRect all = {0, 0, 299, 199};
    // At four bytes a pixel the threshold is 32768 pixels, and each drawn area stays above it. The
    // 182 by 182 box has 33124, and the clipped case still has 244 by 142, or 34648. Shrinking a
    // case below the threshold would stop it from exercising the large-box path.
    const Case cases[] = {
        {"the whole surface", all, all},
        {"odd start and width", {3, 1, 260, 190}, all},
        {"narrow and tall", {5, 0, 170, 199}, all},
        {"just over the size", {2, 2, 183, 183}, all},
        {"cut by the clip", all, {7, 9, 250, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestCanvas canvas(300, 200);
        Painter painter(canvas.Target());
        painter.SetClip(c.clip);
        painter.SetHighColor(kInk);
        painter.FillRect(float(c.box.left), float(c.box.top), float(c.box.right),
                         float(c.box.bottom));
        // The clip's edges are inclusive like the box's, so what should be drawn is the plain
        // intersection of the two.
        IntRect drawn = c.box.Intersect(c.clip);
        EXPECT_EQ(canvas.Changed(), RectSet(drawn.left, drawn.top, drawn.right, drawn.bottom));
        EXPECT_TRUE(canvas.GuardIntact());
    }
}

// Inside-or-on by exact integer arithmetic in eighths of a pixel (the table's corners are all
// whole eighths).
bool CentreInTriangle(int x, int y, const double (&v)[6])
{
    long long p[6];
    for (int i = 0; i < 6; i++)
        p[i] = std::llround(v[i] * 8);
    // Pixel centres are whole coordinates, so they scale by 8 just as the corners do: a corner at
    // 19.625 becomes 157 and the centre of column 19 becomes 152.
    long long px = 8 * x, py = 8 * y;
    // The bounding box matters for flat triangles. With corners (3,3), (23,3) and (13,3) all three
    // cross products are zero along the whole of row 3, so only the box keeps (24,3) out. For a
    // triangle that is a single point they are zero everywhere.
    long long minX = std::min({p[0], p[2], p[4]}), maxX = std::max({p[0], p[2], p[4]});
    long long minY = std::min({p[1], p[3], p[5]}), maxY = std::max({p[1], p[3], p[5]});
    if (px < minX || px > maxX || py < minY || py > maxY)
        return false;
    bool anyPositive = false, anyNegative = false;
    for (int i = 0; i < 3; i++) {
        int j = (i + 1) % 3;
        // The sign tells on which side of the edge from corner i to corner j the centre lies; zero
        // means on the edge's line.
        long long cross = (p[2 * j] - p[2 * i]) * (py - p[2 * i + 1]) -
                          (p[2 * j + 1] - p[2 * i + 1]) * (px - p[2 * i]);
        anyPositive |= cross > 0;
        anyNegative |= cross < 0;
    }
    // Mixed signs mean outside. Accepting all-positive as well as all-negative makes the answer
    // independent of the winding, and zeros count for neither side, so edges are included.
    return !(anyPositive && anyNegative);
}

TEST(FillTriangleTest, CoversExactlyTheCentresInsideOrOn)
{
    const double triangles[][6] = {
        {2, 2, 20, 5, 8, 18},                       // general
        {8, 18, 20, 5, 2, 2},                       // the same wound the other way
        {0, 0, 0, 20, 10, 10},                      // a tile's left quarter
        {1.5, 0.5, 22.5, 3, 4, 21.5},               // half-pixel corners
        {3, 3, 23, 3, 13, 3},                       // flat: the pixels on the line
        {2, 1, 8, 13, 5, 7},                        // flat, slanted: the centres on it
        {6, 6, 6, 6, 6, 6},                         // a point on a centre
        {-10, -5, 30, 12, 4, 40},                   // partly outside the surface
        {3.25, 3.25, 3.75, 3.375, 3.5, 3.875},      // no centre inside
        {0.125, 5.875, 19.625, 0.375, 11.5, 23.75}, // eighths
    };
    for (const auto& t : triangles) {
        SCOPED_TRACE(testing::Message() << t[0] << "," << t[1] << " " << t[2] << "," << t[3] << " "
                                        << t[4] << "," << t[5]);
        TestCanvas canvas(25, 25);
        Painter painter(canvas.Target());
        painter.SetHighColor(kInk);
        // Eighths of this size are exact in a float, so the painter gets the very corners the
        // predicate uses.
        painter.FillTriangle(float(t[0]), float(t[1]), float(t[2]), float(t[3]), float(t[4]),
                             float(t[5]));
        PixelSet expected;
        for (int y = 0; y < 25; y++)
            for (int x = 0; x < 25; x++)
                if (CentreInTriangle(x, y, t))
                    expected.insert({x, y});
        EXPECT_EQ(canvas.Changed(), expected);
    }
}

TEST(FillTriangleTest, FourTrianglesToACommonPointCoverTheSquare)
{
    struct Square
    {
        float size, centreX, centreY;
    };
    // The tile painter's case (the centre of the square) and off-centre and fractional ones.
    for (Square s :
         {Square{20, 10, 10}, Square{20, 7, 13}, Square{15, 7.5f, 7.5f}, Square{19, 9.5f, 9.5f}}) {
        SCOPED_TRACE(testing::Message() << s.size << " to " << s.centreX << "," << s.centreY);
        float e = s.size, cx = s.centreX, cy = s.centreY;
        // One side of the square per row, in the order left, bottom, right, top; the common point
        // is the third corner of each. The indices into parts below rely on this order.
        const float corners[4][4] = {{0, 0, 0, e}, {0, e, e, e}, {e, e, e, 0}, {0, 0, e, 0}};
        PixelSet covered, parts[4];
        // Each triangle has its own canvas, because on a shared one a pixel belonging to two
        // triangles could not be told from a pixel belonging to one.
        for (int i = 0; i < 4; i++) {
            TestCanvas canvas(24, 24);
            Painter painter(canvas.Target());
            painter.SetHighColor(kInk);
            const float* c = corners[i];
            painter.FillTriangle(c[0], c[1], c[2], c[3], cx, cy);
            parts[i] = canvas.Changed();
            covered.insert(parts[i].begin(), parts[i].end());
        }
        int last = int(e);
        EXPECT_EQ(covered, RectSet(0, 0, last, last)) << "a gap or a spill";
        // The diagonals pass through pixel centres in this way only when the common point is the
        // middle of the square and itself a pixel centre. Of the squares above only size 20 with
        // (10, 10) qualifies; 7.5 and 9.5 are middles but not whole.
        if (cx == cy && cx == e / 2 && cx == float(int(cx))) {
            // Every centre on a diagonal lies on the edge of two neighbours and so belongs
            // to both: left and top, then right and bottom, along the main diagonal; left and
            // bottom, then top and right, along the other.
            int middle = int(cx);
            for (int i = 0; i <= last; i++) {
                bool first = i <= middle;
                // With middle 10, pixel (4, 4) must be in left and top, and (16, 16) in right and
                // bottom.
                EXPECT_TRUE(parts[first ? 0 : 2].count({i, i}) &&
                            parts[first ? 3 : 1].count({i, i}))
                    << i;
                // On the other diagonal (4, 16) must be in left and bottom, and (16, 4) in right
                // and top.
                EXPECT_TRUE(parts[first ? 0 : 2].count({i, last - i}) &&
                            parts[first ? 1 : 3].count({i, last - i}))
                    << i;
            }
        }
    }
}

struct LineCase
{
    const char* name;
    float x1, y1, x2, y2;
    PixelSet expected;
};

// The line steps along its longer axis and rounds the other coordinate. From (1,1) to (3,7) x
// grows by a third per row, so row 2 has 1.33, giving 1, and row 3 has 1.67, giving 2. No case
// lands exactly halfway between two pixels, so the reversed line must give the same set.
TEST(StrokeLineTest, PenOneSetsEveryPixelOfABresenhamLine)
{
    const LineCase cases[] = {
        {"horizontal", 2, 5, 9, 5, RectSet(2, 5, 9, 5)},
        {"vertical", 4, 8, 4, 1, RectSet(4, 1, 4, 8)},
        {"diagonal", 0, 0, 5, 5, {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}}},
        {"anti-diagonal", 0, 5, 5, 0, {{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}}},
        {"steep", 1, 1, 3, 7, {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 6}, {3, 7}}},
        {"steep reversed", 3, 7, 1, 1, {{1, 1}, {1, 2}, {2, 3}, {2, 4}, {2, 5}, {3, 6}, {3, 7}}},
        {"shallow", 0, 0, 6, 2, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {6, 2}}},
        {"ends are rounded", 1.4f, 2.6f, 4.2f, 2.6f, RectSet(1, 3, 4, 3)},
        {"a point", 6, 6, 6, 6, {{6, 6}}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        TestCanvas canvas(12, 12);
        Painter painter(canvas.Target());
        painter.SetHighColor(kInk);
        painter.StrokeLine(c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(canvas.Changed(), c.expected);
    }
}

TEST(StrokeLineTest, PenOneLineHasOnePixelPerStepAndIsConnected)
{
    const int ends[][4] = {
        {0, 0, 29, 11}, {29, 0, 0, 17}, {5, 29, 9, 0}, {0, 3, 29, 4}, {13, 0, 14, 29}};
    for (const auto& e : ends) {
        SCOPED_TRACE(testing::Message() << e[0] << "," << e[1] << " to " << e[2] << "," << e[3]);
        TestCanvas canvas(30, 30);
        Painter painter(canvas.Target());
        painter.SetHighColor(kInk);
        painter.StrokeLine(e[0], e[1], e[2], e[3]);
        PixelSet set = canvas.Changed();
        // The longer axis sets the number of steps: (5,29) to (9,0) takes 29 and so has 30
        // distinct pixels, both ends included.
        int steps = std::max(std::abs(e[2] - e[0]), std::abs(e[3] - e[1]));
        EXPECT_EQ(int(set.size()), steps + 1);
        EXPECT_TRUE(set.count({e[0], e[1]}) && set.count({e[2], e[3]}));
        // Every pixel but the far end needs another among its eight neighbours, diagonal ones
        // included.
        for (auto [x, y] : set) {
            if (x == e[2] && y == e[3])
                continue;
            int neighbours = 0;
            for (int dy = -1; dy <= 1; dy++)
                for (int dx = -1; dx <= 1; dx++)
                    neighbours += (dx || dy) && set.count({x + dx, y + dy});
            EXPECT_GE(neighbours, 1) << x << "," << y;
        }
    }
}

// Within pen / 2 of the segment, decided with integers: 4 * d^2 <= pen^2 with d^2 scaled by
// the squared length where the nearest point is inside the segment.
bool CentreNearSegment(int x, int y, const int (&s)[4], int pen)
{
    long long dx = s[2] - s[0], dy = s[3] - s[1], length2 = dx * dx + dy * dy;
    long long ox = x - s[0], oy = y - s[1];
    // This is the projection on the segment multiplied by its length, so 0 stands for the first
    // end and length2 for the second.
    long long along = ox * dx + oy * dy;
    long long pen2 = (long long)pen * pen;
    // The nearest point is the first end. A segment of zero length also ends here, since along is
    // then 0, and it becomes a round dot.
    if (along <= 0)
        return 4 * (ox * ox + oy * oy) <= pen2;
    if (along >= length2) {
        long long ex = x - s[2], ey = y - s[3];
        return 4 * (ex * ex + ey * ey) <= pen2;
    }
    // The distance to the line is |cross| divided by the length, so both sides are multiplied by
    // length2 to avoid a division. For (2,2) to (20,20) with pen 3, pixel (12,10) has cross -36
    // and 5184 <= 5832, so it is covered; (13,10) has -54 and 11664, so it is not.
    long long cross = dx * oy - dy * ox;
    return 4 * cross * cross <= pen2 * length2;
}

TEST(StrokeLineTest, WidePenCoversCentresWithinHalfThePenSize)
{
    const int segments[][4] = {{3, 10, 20, 10}, {10, 2, 10, 21}, {2, 2, 20, 20},  {2, 20, 20, 2},
                               {4, 3, 9, 21},   {1, 5, 22, 9},   {11, 11, 11, 11}};
    // A centre exactly half a pen away is covered, so a horizontal line on whole coordinates is
    // three rows high with pen 2 as well as with pen 3.
    for (int pen : {2, 3, 5}) {
        for (const auto& s : segments) {
            SCOPED_TRACE(testing::Message() << "pen " << pen << ": " << s[0] << "," << s[1]
                                            << " to " << s[2] << "," << s[3]);
            TestCanvas canvas(24, 24);
            Painter painter(canvas.Target());
            painter.SetHighColor(kInk);
            painter.SetPenSize(float(pen));
            painter.StrokeLine(s[0], s[1], s[2], s[3]);
            PixelSet expected;
            for (int y = 0; y < 24; y++)
                for (int x = 0; x < 24; x++)
                    if (CentreNearSegment(x, y, s, pen))
                        expected.insert({x, y});
            EXPECT_EQ(canvas.Changed(), expected);
        }
    }
}

// The expected pixels are written out here, independent of CentreNearSegment. At the left end
// (1,4) is 1.41 from (2,5), within 1.5, while (0,5) is 2 away, so the round ends still give a
// plain rectangle.
TEST(StrokeLineTest, PenThreeExactRows)
{
    TestCanvas canvas(12, 12);
    Painter painter(canvas.Target());
    painter.SetHighColor(kInk);
    painter.SetPenSize(3);
    painter.StrokeLine(2, 5, 8, 5);
    // Three rows, and the round ends reach one pixel further on each.
    EXPECT_EQ(canvas.Changed(), RectSet(1, 4, 9, 6));

    TestCanvas diagonal(12, 12);
    Painter diagonalPainter(diagonal.Target());
    diagonalPainter.SetHighColor(kInk);
    diagonalPainter.SetPenSize(3);
    diagonalPainter.StrokeLine(0, 0, 10, 10);
    // Away from the ends, a 45-degree line of pen 3 is five pixels wide in every row.
    PixelSet set = diagonal.Changed();
    // A pixel k columns off the diagonal is k / 1.41 away from it: 1.41 for two columns, inside
    // 1.5, and 2.12 for three, outside. Row 2 is the first whose five pixels all fit, as row 1
    // would start at column -1.
    for (int y = 2; y <= 8; y++) {
        PixelSet row;
        for (auto [x, py] : set)
            if (py == y)
                row.insert({x, py});
        EXPECT_EQ(row, RectSet(y - 2, y, y + 2, y)) << "row " << y;
    }
}

} // namespace
} // namespace render::test
