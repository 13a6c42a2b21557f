// The real program on a display of two device pixels per unit, chosen the two ways a desktop
// says so: the X server's Xft.dpi resource (set with xrdb) and GDK_SCALE.
#include "Desktop.h"
#include "GameTest.h"

#include "Command.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>

namespace {

// The fraction of the window's pixels that show the picture's pixel at the same place, within
// a few levels on each channel (JPEG decoders round differently).
double PictureFraction(const Image& shot, const WindowInfo& window, const Image& picture)
{
    if (window.width != picture.Width() || window.height != picture.Height())
        return 0;
    size_t same = 0;
    for (int y = 0; y < picture.Height(); y++)
        for (int x = 0; x < picture.Width(); x++) {
            const Rgb a = shot.At(window.x + x, window.y + y), b = picture.At(x, y);
            same += std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) <= 6;
        }
    return double(same) / double(picture.Width() * picture.Height());
}

class ScaleTest : public GameTest
{
protected:
    // Starts the game, checks the window and the board at scale 2 and plays one drag on it.
    void StartAndCheckTwiceTheSize();
};

class GdkScaleTest : public ScaleTest
{
protected:
    std::vector<std::pair<std::string, std::string>> ExtraEnvironment() const override
    {
        return {{"GDK_SCALE", "2"}};
    }
    // Waits for the picture window that open() brings, of twice the picture's units in
    // pixels, and for it to show the twice-size artwork pixel for pixel; then closes it.
    void ExpectSharpPicture(const char* file, int unitWidth, int unitHeight,
                            const std::function<bool()>& open);
    // Starts the game and waits for its 3 by 3 window at twice the size in pixels.
    void StartAtTwiceTheSize();
};

void GdkScaleTest::StartAtTwiceTheSize()
{
    ASSERT_TRUE(StartGame());
    ASSERT_TRUE(WaitForShot([&](const Image&) {
        std::optional<WindowInfo> game = GameWindow();
        return game && game->width == 922 && game->height == 470;
    })) << "no 3 by 3 game of 922 by 470 pixels";
}

void GdkScaleTest::ExpectSharpPicture(const char* file, int unitWidth, int unitHeight,
                                      const std::function<bool()>& open)
{
    SCOPED_TRACE(file);
    std::optional<Image> artwork =
        Image::Load(std::string(QUADREL_SOURCE_DIR "/resources/") + file);
    ASSERT_TRUE(artwork) << "cannot read the artwork";
    ASSERT_EQ(artwork->Width(), 2 * unitWidth);
    ASSERT_EQ(artwork->Height(), 2 * unitHeight);
    std::vector<WindowInfo> before = Desktop::Windows();
    ASSERT_TRUE(open());
    std::optional<WindowInfo> window = WaitForNewWindow(before, kWait, [&](const WindowInfo& w) {
        return w.width == 2 * unitWidth && w.height == 2 * unitHeight;
    });
    ASSERT_TRUE(window) << "no picture window of " << 2 * unitWidth << " by " << 2 * unitHeight
                        << " pixels; windows:\n"
                        << Desktop::Describe(Desktop::Windows());
    // The picture of half the size, enlarged, differs from the artwork wherever it has an
    // edge (letters, digits, the tiles' lines): only 0.84 of the About box's pixels and 0.69
    // of the win picture's match then.
    double fraction = 0;
    EXPECT_TRUE(WaitForShot([&](const Image& shot) {
        fraction = PictureFraction(shot, *window, *artwork);
        return fraction > 0.995;
    })) << "only "
        << fraction << " of the window's pixels show the twice-size artwork";
    ASSERT_TRUE(PressKeys("Escape"));
    EXPECT_TRUE(WaitForWindowGone(window->id));
}

void ScaleTest::StartAndCheckTwiceTheSize()
{
    ASSERT_TRUE(StartGame());
    RealWindowTest::CheckTwiceTheSizeAndPlay(1);
}

TEST_F(ScaleTest, XftDpiOf192DoublesEveryUnit)
{
    const std::string resources = Folder() + "/resources";
    std::ofstream(resources) << "Xft.dpi: 192\n";
    ASSERT_TRUE(
        Command::Succeeds({"xrdb", "-display", DisplayName(), "-nocpp", "-merge", resources}));
    Command::Result query = Command::Run({"xrdb", "-display", DisplayName(), "-query"});
    ASSERT_NE(query.output.find("Xft.dpi"), std::string::npos) << query.output;
    StartAndCheckTwiceTheSize();
}

TEST_F(GdkScaleTest, GdkScaleOf2DoublesEveryUnit)
{
    StartAndCheckTwiceTheSize();
}

// The About box and the win picture show their twice-size versions at the same size in units,
// each of their pixels one of the display's, as sharp as the board.
TEST_F(GdkScaleTest, ThePictureWindowsShowTheirTwiceSizeArtworkPixelForPixel)
{
    ASSERT_NO_FATAL_FAILURE(StartAtTwiceTheSize());

    // F10, Up to About Quadrel… and Enter.
    ExpectSharpPicture("QuadrelAbout@2x.png", 300, 225, [&] {
        std::vector<WindowInfo> before = Desktop::Windows();
        if (!PressKeys("F10") || !WaitForNewWindow(before))
            return false;
        return PressKeys("Up") && PressKeys("Return");
    });
    // Nine hints fill the 3 by 3 board: a win.
    ExpectSharpPicture("QuadrelYouWin@2x.jpg", 200, 200, [&] {
        for (int hint = 0; hint < 9; hint++)
            if (!PressKeys("ctrl+h"))
                return false;
        return true;
    });
}

// At scale 2 a 1920 by 1080 screen is 960 by 540 units: Master comes at Small tiles (841 by
// 425 units), not at the Medium ones it was chosen at, which would be 1962 pixels wide.
class GdkScaleOnFullHdTest : public GdkScaleTest
{
protected:
    std::pair<int, int> ScreenSize() const override { return {1920, 1080}; }
};

TEST_F(GdkScaleOnFullHdTest, MasterComesAtTheLargestTileSizeThatFitsTheScaledScreen)
{
    ASSERT_NO_FATAL_FAILURE(StartAtTwiceTheSize());
    // F10, Down to Difficulty, Right into it (on the marked Beginner), Down to Master.
    std::vector<WindowInfo> before = Desktop::Windows();
    ASSERT_TRUE(PressKeys("F10"));
    ASSERT_TRUE(WaitForNewWindow(before));
    for (const char* key : {"Down", "Right", "Down", "Down", "Down", "Down", "Return"})
        ASSERT_TRUE(PressKeys(key));
    std::optional<WindowInfo> game;
    EXPECT_TRUE(WaitForShot([&](const Image&) {
        game = GameWindow();
        return game && game->width == 1682 && game->height == 850;
    })) << "the Master window is "
        << (game ? std::to_string(game->width) + " by " + std::to_string(game->height)
                 : std::string("not on the screen"));
    ASSERT_TRUE(game);
    EXPECT_LE(game->x + game->width, 1920);
}

} // namespace
