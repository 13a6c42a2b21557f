// The keyboard cursor's walk over both grids: the gap crossed in one step, no wrap.
#include <BoardCursor.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using D = BoardCursor::Direction;

Cell Walk(uint8 size, const std::vector<D>& steps, int* refused = nullptr)
{
    BoardCursor cursor(size);
    int stopped = 0;
    for (D step : steps)
        stopped += cursor.Step(step) ? 0 : 1;
    if (refused != nullptr)
        *refused = stopped;
    return cursor.At();
}

TEST(BoardCursorTest, WalksBothGridsCrossingTheGapAndStopsAtTheOuterEdges)
{
    const struct
    {
        uint8 size;
        std::vector<D> steps;
        Cell at;
        int refused; // steps that met an edge and left the cursor where it was
    } cases[] = {
        {3, {}, {Cell::kPuzzle, 0}, 0},
        // From the puzzle grid's first column one step left lands on the board's last.
        {3, {D::kLeft}, {Cell::kBoard, 2}, 0},
        {3, {D::kLeft, D::kRight}, {Cell::kPuzzle, 0}, 0},
        {3, {D::kLeft, D::kLeft, D::kLeft, D::kLeft}, {Cell::kBoard, 0}, 1},
        {3, {D::kRight, D::kRight, D::kRight}, {Cell::kPuzzle, 2}, 1},
        {3, {D::kUp}, {Cell::kPuzzle, 0}, 1},
        {3, {D::kDown, D::kDown, D::kDown, D::kRight}, {Cell::kPuzzle, 7}, 1},
        {4, {D::kDown, D::kLeft, D::kLeft}, {Cell::kBoard, 6}, 0},
        {7,
         {D::kDown, D::kDown, D::kDown, D::kDown, D::kDown, D::kDown, D::kDown, D::kLeft},
         {Cell::kBoard, 48},
         1},
    };
    for (const auto& c : cases) {
        int refused = -1;
        const Cell at = Walk(c.size, c.steps, &refused);
        EXPECT_EQ(at.side, c.at.side) << int(c.size) << " after " << c.steps.size();
        EXPECT_EQ(at.index, c.at.index) << int(c.size) << " after " << c.steps.size();
        EXPECT_EQ(refused, c.refused) << int(c.size) << " after " << c.steps.size();
    }
}

} // namespace
