// The game on a display that cannot place windows (as on Wayland): its menus open inside the
// game window, drawn above the board, and the remembered corner is neither used nor changed.
#include "GameFixture.h"

#include <InterfaceDefs.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

class InWindowMenuTest : public GameFixture
{
protected:
    void SetUp() override
    {
        GameFixture::SetUp();
        fPlaceWindows = false;
    }

    // Every device pixel of the game window as it is on screen, row by row.
    std::vector<uint32> Screen() const
    {
        const BRect frame = GameFrame();
        std::vector<uint32> pixels;
        for (int32 y = 0; y < (int32(frame.Height()) + 1) * fScale; y++) {
            for (int32 x = 0; x < (int32(frame.Width()) + 1) * fScale; x++) {
                const rgb_color c = Pixel(x, y);
                pixels.push_back(uint32(c.red) << 16 | uint32(c.green) << 8 | c.blue);
            }
        }
        return pixels;
    }

    static bool AnyPopupWindow()
    {
        for (const BPrivate::HeadlessWindow& window : BPrivate::HeadlessWindows()) {
            if (window.popup)
                return true;
        }
        return false;
    }

    std::vector<BRect> Menus() const { return BPrivate::OverlayFrames(GameWindowId()); }

    static void Key(char byte, int32 key = 0)
    {
        const char bytes[2] = {byte, 0};
        BPrivate::InjectKeyDown(bytes, key);
        BPrivate::InjectKeyUp(bytes, key);
        Idle();
    }
};

// At scale 2 as well: the menu's own pixels are device pixels, placed at twice its units.
class InWindowMenuScaleTest : public InWindowMenuTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(InWindowMenuScaleTest, TheGameMenuIsDrawnInsideTheWindowAndTakesNothingWithIt)
{
    fScale = GetParam();
    Start();
    const BRect window = GameFrame();
    const std::vector<uint32> before = Screen();

    Key(B_FUNCTION_KEY, B_F10_KEY);
    ASSERT_EQ(Menus().size(), 1u);
    EXPECT_FALSE(AnyPopupWindow());
    const BRect menu = Menus()[0];
    // Below the Game title, by the window's left edge, inside the window.
    EXPECT_LT(menu.left - window.left, 5);
    EXPECT_GT(menu.top, window.top + 15);
    EXPECT_TRUE(window.Contains(menu));
    // Its border and its colour just inside, where its units fall in device pixels.
    const int32 left = int32(menu.left - window.left) * fScale;
    const int32 top = int32(menu.top - window.top) * fScale;
    auto rgb = [](rgb_color c) { return std::vector<int>{c.red, c.green, c.blue}; };
    EXPECT_EQ(rgb(Pixel(left, top + 10 * fScale)), (std::vector<int>{150, 150, 150}));
    EXPECT_EQ(rgb(Pixel(left + fScale, top + fScale)), (std::vector<int>{247, 247, 247}));
    EXPECT_NE(rgb(Pixel(left - 1, top + 10 * fScale)), (std::vector<int>{150, 150, 150}));
    const std::vector<uint32> open = Screen();
    EXPECT_NE(open, before);

    // The keyboard moves through it and opens the submenu beside it, also inside.
    Key(B_DOWN_ARROW);
    EXPECT_NE(Screen(), open);
    Key(B_RIGHT_ARROW);
    ASSERT_EQ(Menus().size(), 2u);
    EXPECT_TRUE(window.Contains(Menus()[1]));
    EXPECT_GT(Menus()[1].left, menu.left);

    // Escape closes one level, then the other; what was under them is back to the pixel.
    Key(B_ESCAPE);
    EXPECT_EQ(Menus().size(), 1u);
    Key(B_ESCAPE);
    EXPECT_TRUE(Menus().empty());
    EXPECT_EQ(Screen(), before);
}

INSTANTIATE_TEST_SUITE_P(Scales, InWindowMenuScaleTest, ::testing::Values(1, 2));

TEST_F(InWindowMenuTest, ChoicesByThePointerWork)
{
    Start();
    ChooseMenu({"Difficulty", "Master"});
    EXPECT_EQ(GridSize(), 7);
    EXPECT_EQ(GameFrame().Width(), BoardWidth(7));
    EXPECT_TRUE(Menus().empty());
    ChooseMenu({"Tile Size", "Small"});
    EXPECT_EQ(Marked("Tile Size"), "Small");
    EXPECT_FALSE(AnyPopupWindow());
}

TEST_F(InWindowMenuTest, AMenuTallerThanTheWindowStaysInsideItAndEveryItemIsReached)
{
    // The player's folder makes the Background submenu far taller than the window.
    const fs::path folder = fs::path(fConfig) / "data/quadrel/backgrounds";
    fs::create_directories(folder);
    for (int32 i = 0; i < 60; i++) {
        fs::copy_file(fs::path(BackgroundsFolder()) / "sky.png",
                      folder / ("picture" + std::to_string(100 + i) + ".png"));
    }
    Start();
    const std::string last = Labels(Submenu("Background")).back();
    const BRect window = GameFrame();

    Key(B_FUNCTION_KEY, B_F10_KEY);
    // New, then Difficulty, Tile Size and Background.
    for (int32 i = 0; i < 3; i++)
        Key(B_DOWN_ARROW);
    Key(B_RIGHT_ARROW);
    ASSERT_EQ(Menus().size(), 2u);
    const BRect submenu = Menus()[1];
    EXPECT_TRUE(window.Contains(submenu));
    EXPECT_LT(submenu.Height(), 60 * 15);

    // Up from the first item wraps to the last, which the menu scrolls into sight.
    const std::vector<uint32> top = Screen();
    Key(B_UP_ARROW);
    EXPECT_NE(Screen(), top);
    Key(B_ENTER);
    EXPECT_TRUE(Menus().empty());
    EXPECT_EQ(StoredBackground(), last + ".png");
}

TEST_F(InWindowMenuTest, TheRememberedCornerIsNotUsedAndIsWrittenBackUnchanged)
{
    // Far off the screen: on a display that places windows it would be pulled back to (5, 15),
    // and a board grown past the screen's edge would move the window.
    BMessage settings;
    settings.AddInt8("gridsize", 3);
    settings.AddInt8("tilesize", 100);
    settings.AddPoint("corner", BPoint(-300, -50));
    WriteSettings(settings);
    Start();
    const BPoint placed = GameFrame().LeftTop();
    EXPECT_EQ(placed, BPoint(100, 100));
    ChooseMenu({"Difficulty", "Master"});
    EXPECT_EQ(GridSize(), 7);
    EXPECT_EQ(GameFrame().LeftTop(), placed);
    Quit();

    BMessage stored;
    ASSERT_TRUE(ReadSettings(&stored));
    BPoint corner;
    EXPECT_EQ(stored.FindPoint("corner", &corner), B_OK);
    EXPECT_EQ(corner, BPoint(-300, -50));
}

} // namespace
