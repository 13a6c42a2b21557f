// The real program on a display of two device pixels per unit, chosen the two ways a desktop
// says so: the X server's Xft.dpi resource (set with xrdb) and GDK_SCALE.
#include "GameTest.h"

#include "Command.h"
#include "Player.h"

#include <fstream>

namespace {

const Rgb kBase = {224, 224, 224};
const Rgb kShadow = {90, 90, 90};
const Rgb kWhite = {255, 255, 255};

class ScaleTest : public GameTest
{
protected:
    // Checks the window and the board at scale 2, then plays one drag on it.
    void CheckTwiceTheSizeAndPlay();
};

class GdkScaleTest : public ScaleTest
{
protected:
    std::vector<std::pair<std::string, std::string>> ExtraEnvironment() const override
    {
        return {{"GDK_SCALE", "2"}};
    }
};

// The part of the shot's row y inside [from, to) whose pixels are the colour.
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

void ScaleTest::CheckTwiceTheSizeAndPlay()
{
    ASSERT_TRUE(StartGame());
    // 3 by 3 at 60 is 461 by 235 units: 922 by 470 pixels.
    std::optional<WindowInfo> window;
    Image shot;
    ASSERT_TRUE(WaitForShot(
        [&](const Image&) {
            window = GameWindow();
            return window && window->width == 922 && window->height == 470;
        },
        &shot))
        << (window ? std::to_string(window->width) + "x" + std::to_string(window->height)
                   : std::string("no window"));

    // A row through the middle of the grids' second row: the three empty board cells' left
    // lines are two pixels of shadow each, 130 pixels apart (a pitch of 65 units), and each
    // cell's right line two light pixels 120 further on.
    const int y = window->y + 235;
    std::vector<int> dark = ColumnsOf(shot, y, window->x, window->x + 400, kShadow);
    ASSERT_EQ(dark.size(), 6u) << "shadow columns in the board's row";
    for (int cell = 0; cell < 3; cell++) {
        const int left = dark[size_t(2 * cell)];
        EXPECT_EQ(dark[size_t(2 * cell + 1)], left + 1);
        EXPECT_EQ(left, dark[0] + 130 * cell);
        EXPECT_EQ(shot.At(left + 2, y), kBase);
        EXPECT_EQ(shot.At(left + 120, y), kWhite);
        EXPECT_EQ(shot.At(left + 121, y), kWhite);
        EXPECT_NE(shot.At(left + 122, y), kWhite);
    }

    // The first puzzle cell of that row stands 245 units right of the first board cell (three
    // pitches and the 50 between the grids). A drag between their middles, in screen pixels,
    // moves the tile: pointer positions come back to the game in units.
    const int boardLeft = dark[0], puzzleLeft = dark[0] + 490;
    // The cell's top line, two dark pixels as well, found upwards from the row.
    int top = y;
    while (top > window->y && shot.At(boardLeft + 60, top) != kShadow)
        top--;
    ASSERT_EQ(shot.At(boardLeft + 60, top - 1), kShadow);
    ASSERT_NE(shot.At(boardLeft + 60, top - 2), kShadow);
    top--;
    const int middle = top + 61;
    ASSERT_LT(BaseFraction(shot, puzzleLeft, top, 122), 0.05);
    ASSERT_GT(BaseFraction(shot, boardLeft, top, 122), 0.95);
    ASSERT_TRUE(Player::Drag(puzzleLeft + 61, middle, boardLeft + 61, middle));
    EXPECT_TRUE(WaitForShot(
        [&](const Image& after) {
            return BaseFraction(after, boardLeft, top, 122) < 0.05 &&
                   BaseFraction(after, puzzleLeft, top, 122) > 0.95;
        },
        &shot))
        << "the tile did not move from the puzzle to the board: base colour in "
        << BaseFraction(shot, boardLeft, top, 122) << " of the board cell at " << boardLeft << ","
        << top << ", " << BaseFraction(shot, puzzleLeft, top, 122) << " of the puzzle cell at "
        << puzzleLeft;
}

TEST_F(ScaleTest, XftDpiOf192DoublesEveryUnit)
{
    const std::string resources = Folder() + "/resources";
    std::ofstream(resources) << "Xft.dpi: 192\n";
    ASSERT_TRUE(
        Command::Succeeds({"xrdb", "-display", DisplayName(), "-nocpp", "-merge", resources}));
    Command::Result query = Command::Run({"xrdb", "-display", DisplayName(), "-query"});
    ASSERT_NE(query.output.find("Xft.dpi"), std::string::npos) << query.output;
    CheckTwiceTheSizeAndPlay();
}

TEST_F(GdkScaleTest, GdkScaleOf2DoublesEveryUnit)
{
    CheckTwiceTheSizeAndPlay();
}

} // namespace
