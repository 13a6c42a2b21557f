// The game under a compositor whose output has two pixels to each of its points: drawn at that
// scale and shown pixel for pixel, whether the scale comes from the output alone or GDK_SCALE
// says the same; and on an output of scale 1, GDK_SCALE=2 gives twice the window.
#include "WaylandGameTest.h"

#include <cstdlib>

namespace {

const Rgb kBase = {224, 224, 224};
const Rgb kShadow = {90, 90, 90};
const Rgb kWhite = {255, 255, 255};

std::vector<int> ColumnsOf(const Image& shot, int y, int from, int to, const Rgb& colour)
{
    std::vector<int> columns;
    for (int x = from; x < to; x++)
        if (shot.At(x, y) == colour)
            columns.push_back(x);
    return columns;
}

double BaseFraction(const Image& shot, int left, int top, int size)
{
    int base = 0;
    for (int y = top + 4; y < top + size - 4; y++)
        for (int x = left + 4; x < left + size - 4; x++)
            base += shot.At(x, y) == kBase;
    return double(base) / double((size - 8) * (size - 8));
}

// Of the 2 by 2 blocks the area splits into, those whose four pixels are not all alike: none
// when the window's pixels were each shown twice as wide and tall.
int MixedBlocks(const Image& shot, int left, int top, int width, int height)
{
    int mixed = 0;
    for (int y = top; y + 1 < top + height; y += 2)
        for (int x = left; x + 1 < left + width; x += 2) {
            const Rgb corner = shot.At(x, y);
            mixed += !(shot.At(x + 1, y) == corner && shot.At(x, y + 1) == corner &&
                       shot.At(x + 1, y + 1) == corner);
        }
    return mixed;
}

class WaylandScale : public WaylandGameTest
{
protected:
    int OutputScale() const override { return 2; }
    void TearDown() override
    {
        unsetenv("GDK_SCALE");
        WaylandGameTest::TearDown();
    }

    // Waits for the 3 by 3 game at 60 (461 by 235 units: 922 by 470 pixels), checks its cell
    // lines and faces in the shot's pixels, then drags a tile onto the board.
    void CheckTwiceTheSizeAndPlay();
};

class WaylandScaleOne : public WaylandScale
{
protected:
    int OutputScale() const override { return 1; }
};

void WaylandScale::CheckTwiceTheSizeAndPlay()
{
    ASSERT_TRUE(StartGame());
    // The compositor lists windows in its points: the pixels over the output's scale.
    const int points = OutputScale();
    std::optional<WindowInfo> window;
    Image shot;
    ASSERT_TRUE(WaitForShot(
        [&](const Image&) {
            window = GameWindow();
            return window && window->width * points == 922 && window->height * points == 470;
        },
        &shot))
        << (window ? std::to_string(window->width) + "x" + std::to_string(window->height)
                   : std::string("no window"))
        << " points at " << points << " pixels each";
    ASSERT_EQ(shot.Width(), WaylandCompositor::kScreenWidth * points);
    const int left = window->x * points, top = window->y * points;

    // A row through the middle of the grids' second row: the three empty board cells' left
    // lines are two pixels of shadow each, 130 apart (a pitch of 65 units), and each cell's
    // right line two light pixels 120 further on.
    const int y = top + 235;
    std::vector<int> dark = ColumnsOf(shot, y, left, left + 400, kShadow);
    ASSERT_EQ(dark.size(), 6u) << "shadow columns in the board's row";
    for (int cell = 0; cell < 3; cell++) {
        const int line = dark[size_t(2 * cell)];
        EXPECT_EQ(dark[size_t(2 * cell + 1)], line + 1);
        EXPECT_EQ(line, dark[0] + 130 * cell);
        EXPECT_EQ(shot.At(line + 2, y), kBase);
        EXPECT_EQ(shot.At(line + 120, y), kWhite);
        EXPECT_EQ(shot.At(line + 121, y), kWhite);
        EXPECT_NE(shot.At(line + 122, y), kWhite);
    }
    // The tiles' digits and diagonals are drawn at the pixels' own resolution, not enlarged
    // from a window of half the size: many 2 by 2 blocks of the puzzle differ inside.
    const int boardLeft = dark[0], puzzleLeft = dark[0] + 490;
    EXPECT_GT(MixedBlocks(shot, puzzleLeft, top + 100, 380, 300), 500);

    // The first puzzle cell of that row stands 245 units right of the first board cell. A
    // drag between their middles, in the compositor's points, moves the tile.
    int cellTop = y;
    while (cellTop > top && shot.At(boardLeft + 60, cellTop) != kShadow)
        cellTop--;
    ASSERT_EQ(shot.At(boardLeft + 60, cellTop - 1), kShadow);
    cellTop--;
    const int middle = cellTop + 61;
    ASSERT_LT(BaseFraction(shot, puzzleLeft, cellTop, 122), 0.05);
    ASSERT_GT(BaseFraction(shot, boardLeft, cellTop, 122), 0.95);
    ASSERT_TRUE(Compositor().Drag((puzzleLeft + 61) / points, middle / points,
                                  (boardLeft + 61) / points, middle / points));
    EXPECT_TRUE(WaitForShot(
        [&](const Image& after) {
            return BaseFraction(after, boardLeft, cellTop, 122) < 0.05 &&
                   BaseFraction(after, puzzleLeft, cellTop, 122) > 0.95;
        },
        &shot))
        << "the tile did not move from the puzzle to the board";
}

TEST_F(WaylandScale, TheOutputsScaleDrawsTheWindowAtItPixelForPixel)
{
    CheckTwiceTheSizeAndPlay();
}

TEST_F(WaylandScale, GdkScaleOfTheSameIsNotAppliedTwice)
{
    setenv("GDK_SCALE", "2", 1);
    CheckTwiceTheSizeAndPlay();
}

TEST_F(WaylandScaleOne, GdkScaleOf2DoublesTheWindow)
{
    setenv("GDK_SCALE", "2", 1);
    CheckTwiceTheSizeAndPlay();
}

} // namespace
