// ClipRegion against a plain pixel grid: random unions, cuts and intersections must agree
// pixel for pixel, and the rectangles must stay disjoint.
#include <ClipRegion.h>

#include <gtest/gtest.h>

#include <array>
#include <random>

namespace {

// Coordinates are drawn from -4 to 35, so rectangles can cross or miss the 0 to 31 grid; pixels
// outside it are never compared.
constexpr int kSize = 32;
using Grid = std::array<std::array<bool, kSize>, kSize>;

// Does to the grid, one pixel at a time, what the region does with rectangles: op 0 adds r, 1 cuts
// it out, any other value keeps only what lies in r.
void Apply(Grid& grid, const render::IntRect& r, int op)
{
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            bool in = r.Contains(x, y);
            if (op == 0)
                grid[y][x] = grid[y][x] || in;
            else if (op == 1)
                grid[y][x] = grid[y][x] && !in;
            else
                grid[y][x] = grid[y][x] && in;
        }
    }
}

TEST(ClipRegion, AgreesWithAPixelGrid)
{
    // The fixed seed repeats the same sequence on every run, so a failing round number can be
    // reproduced.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> coordinate(-4, kSize + 3);
    std::uniform_int_distribution<int> operation(0, 5);
    for (int round = 0; round < 200; ++round) {
        BPrivate::ClipRegion region;
        Grid grid{};
        for (int step = 0; step < 12; ++step) {
            int a = coordinate(random), b = coordinate(random);
            int c = coordinate(random), d = coordinate(random);
            // Both edges belong to the rectangle, so a equal to b still gives one column and r is
            // never empty.
            render::IntRect r{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
            // Mostly unions, as invalidation does; some cuts and intersections.
            int pick = operation(random);
            // Picks 0 to 2 add, 3 and 4 cut, 5 intersects.
            int op = pick < 3 ? 0 : (pick < 5 ? 1 : 2);
            if (op == 0)
                region.Include(r);
            else if (op == 1)
                region.Exclude(r);
            else
                region.IntersectWith(r);
            Apply(grid, r, op);
        }
        // Captures by reference, so the second call sees region and grid as the later intersection
        // left them.
        auto check = [&] {
            const auto& rects = region.Rects();
            for (size_t i = 0; i < rects.size(); ++i) {
                ASSERT_FALSE(rects[i].IsEmpty());
                for (size_t j = i + 1; j < rects.size(); ++j)
                    ASSERT_TRUE(rects[i].Intersect(rects[j]).IsEmpty()) << "round " << round;
            }
            for (int y = 0; y < kSize; ++y) {
                for (int x = 0; x < kSize; ++x)
                    ASSERT_EQ(region.Contains(x, y), grid[y][x]) << x << ", " << y;
            }
        };
        check();
        // Then intersected with another region of one to three rectangles.
        BPrivate::ClipRegion other;
        Grid otherGrid{};
        // Rounds 0, 1 and 2 give one, two and three rectangles, then the cycle repeats.
        for (int step = 0; step < 1 + round % 3; ++step) {
            int a = coordinate(random), b = coordinate(random);
            int c = coordinate(random), d = coordinate(random);
            render::IntRect r{std::min(a, b), std::min(c, d), std::max(a, b), std::max(c, d)};
            other.Include(r);
            Apply(otherGrid, r, 0);
        }
        region.IntersectWith(other);
        for (int y = 0; y < kSize; ++y) {
            for (int x = 0; x < kSize; ++x)
                grid[y][x] = grid[y][x] && otherGrid[y][x];
        }
        check();
    }
}

TEST(ClipRegion, AWholeRectangleSwallowsTheSmallOnesInIt)
{
    BPrivate::ClipRegion region;
    // Ten separate 5 by 5 squares, at columns 0 to 4, 10 to 14 and on to 90 to 94.
    for (int i = 0; i < 10; ++i)
        region.Include({i * 10, 5, i * 10 + 4, 9});
    region.Include({0, 0, 99, 99});
    // The pixel comparison would accept the same area in several pieces; this demands that they
    // collapse into one.
    EXPECT_EQ(region.Rects().size(), 1u);
    EXPECT_EQ(region.Bounds(), (render::IntRect{0, 0, 99, 99}));
}

} // namespace
