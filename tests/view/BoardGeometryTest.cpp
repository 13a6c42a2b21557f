// The board's geometry: worked examples of the cells, the gap and the window's size, the tile
// sizes with their fonts, and the face colours.
#include <BoardGeometry.h>

#include <gtest/gtest.h>

namespace {

TEST(BoardGeometryTest, WorkedExamplesOfCellsGapAndWindowSize)
{
    struct Case
    {
        uint8 gridSize, tileSize;
        // The vertical positions start from here: the first row's top is barBottom + 10.
        float barBottom;
        BRect firstBoardCell, lastPuzzleCell, gap;
        float width, height;
    };
    // The rows follow from a margin of 10, a pitch of tileSize + 5 and a gap 54 pixels wide, as
    // BRect edges are inclusive. In the first row the board's last column starts at 10 + 2 * 65 =
    // 140 and ends at 200, the gap takes 201 to 254, and the puzzle's last column starts at 255 +
    // 2 * 65 = 385. The window ends 15 beyond the last cell: 445 + 15 = 460 and 219 + 15 = 234.
    const Case cases[] = {
        {3, 60, 19, BRect(10, 29, 70, 89), BRect(385, 159, 445, 219), BRect(201, 29, 254, 219), 460,
         234},
        {7, 100, 20, BRect(10, 30, 110, 130), BRect(1425, 660, 1525, 760), BRect(741, 30, 794, 760),
         1540, 775},
        {4, 50, 0, BRect(10, 10, 60, 60), BRect(445, 175, 495, 225), BRect(226, 10, 279, 225), 510,
         240},
    };
    for (const Case& c : cases) {
        const BoardGeometry geometry(c.gridSize, c.tileSize, c.barBottom);
        const uint8 last = uint8(c.gridSize - 1);
        // The cast makes the message show a number; a stream prints a uint8 as a character.
        EXPECT_EQ(geometry.CellFrame(Cell::kBoard, 0, 0), c.firstBoardCell) << int(c.gridSize);
        EXPECT_EQ(geometry.CellFrame(Cell::kPuzzle, last, last), c.lastPuzzleCell)
            << int(c.gridSize);
        EXPECT_EQ(geometry.GapFrame(), c.gap) << int(c.gridSize);
        EXPECT_EQ(geometry.Width(), c.width) << int(c.gridSize);
        EXPECT_EQ(geometry.Height(), c.height) << int(c.gridSize);
        // The gap ends just before the puzzle grid and starts just after the board.
        EXPECT_EQ(geometry.GapFrame().right + 1, geometry.CellFrame(Cell::kPuzzle, 0, 0).left);
        EXPECT_EQ(geometry.GapFrame().left - 1, geometry.CellFrame(Cell::kBoard, 0, last).right);
    }
}

TEST(BoardGeometryTest, TileSizesCarryTheirFontsAndUnknownSizesFallBack)
{
    struct Case
    {
        uint8 side;
        int32 index;
        float fontSize;
        uint8 layoutSide;
    };
    // The unknown sides 55 and 0 get index 2, the one of 75, but the font and layout side of 60:
    // the two fallbacks differ.
    const Case cases[] = {{50, 0, 14, 50},   {60, 1, 16, 60}, {75, 2, 20, 75},
                          {100, 3, 24, 100}, {55, 2, 16, 60}, {0, 2, 16, 60}};
    for (const Case& c : cases) {
        // Reset for each row. No row expects 0, so a FontSize() that left it unset would fail.
        uint8 layoutSide = 0;
        EXPECT_EQ(BoardGeometry::TileSizeIndex(c.side), c.index) << int(c.side);
        EXPECT_EQ(BoardGeometry::FontSize(c.side, &layoutSide), c.fontSize) << int(c.side);
        EXPECT_EQ(layoutSide, c.layoutSide) << int(c.side);
    }
}

TEST(BoardGeometryTest, FaceColoursFollowTheColourCodeAndLabelsContrast)
{
    // Indexed by digit; 6 and 7 have alpha 0, the others 255.
    const rgb_color faces[10] = {{0, 0, 0, 255},      {145, 97, 0, 255},  {224, 0, 0, 255},
                                 {255, 126, 0, 255},  {255, 255, 0, 255}, {0, 208, 0, 255},
                                 {63, 63, 255, 0},    {124, 33, 176, 0},  {192, 192, 192, 255},
                                 {255, 255, 255, 255}};
    const rgb_color white = {255, 255, 255, 255};
    const rgb_color black = {0, 0, 0, 255};
    for (uint8 digit = 0; digit < 10; digit++) {
        const rgb_color face = BoardGeometry::FaceColor(digit);
        EXPECT_TRUE(face == faces[digit]) << int(digit);
        // Yellow, green, grey and white take black numbers; orange (3) still takes white.
        const bool light = digit == 4 || digit == 5 || digit == 8 || digit == 9;
        EXPECT_EQ(BoardGeometry::NumberColor(digit), light ? black : white) << int(digit);
    }
}

} // namespace
