// Start-up and quit: the defaults, the stored settings and what reaches the settings file.
#include "GameFixture.h"

#include <Bitmap.h>
#include <MenuBar.h>
#include <TileView.h>
#include <View.h>
#include <Window.h>

#include <string>

namespace {

// Green and blue of the plain background, without a picture.
constexpr rgb_color kBeosBlue = {51, 102, 152, 255};

bool SameRgb(rgb_color a, rgb_color b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

class StartupTest : public GameFixture
{
};

TEST_F(StartupTest, FirstStartUsesTheDefaultsAndQuittingWritesThem)
{
    Start();
    EXPECT_EQ(GridSize(), 3);
    EXPECT_EQ(Left(0)->Frame().Width(), 60);
    EXPECT_EQ(Marked("Difficulty"), "Beginner");
    EXPECT_EQ(Marked("Tile Size"), "Medium");

    const BRect frame = GameFrame();
    EXPECT_EQ(frame.LeftTop(), BPoint(100, 100));
    const float bar = MenuBar()->Frame().bottom;
    EXPECT_EQ(frame.Width(), 460);
    EXPECT_EQ(frame.Height(), bar + 215);

    Quit();
    EXPECT_EQ(StoredInt8("gridsize"), 3);
    EXPECT_EQ(StoredInt8("tilesize"), 60);
    BMessage settings;
    ASSERT_TRUE(ReadSettings(&settings));
    BPoint corner;
    EXPECT_EQ(settings.FindPoint("corner", &corner), B_OK);
    EXPECT_EQ(corner, BPoint(100, 100));
    EXPECT_FALSE(settings.HasData("background", B_ANY_TYPE));
}

struct TileSizeCase
{
    int8 stored;
    const char* marked;
    float frameWidth;
};

class StoredTileSizeTest : public GameFixture, public ::testing::WithParamInterface<TileSizeCase>
{
};

TEST_P(StoredTileSizeTest, MarksItsItemAndSizesTheTiles)
{
    BMessage settings;
    settings.AddInt8("tilesize", GetParam().stored);
    WriteSettings(settings);
    Start();
    EXPECT_EQ(Marked("Tile Size"), GetParam().marked);
    EXPECT_EQ(Left(0)->Frame().Width(), GetParam().frameWidth);
    EXPECT_EQ(Right(8)->Frame().Width(), GetParam().frameWidth);
    Quit();
    EXPECT_EQ(StoredInt8("tilesize"), int8(GetParam().frameWidth));
}

// A size the menu does not offer keeps its own frame but marks "Large". One below 50 or above
// 100 (255 is stored as -1) counts as missing: Medium tiles, and 60 goes back to the file.
INSTANTIATE_TEST_SUITE_P(
    Sizes, StoredTileSizeTest,
    ::testing::Values(TileSizeCase{50, "Small", 50}, TileSizeCase{60, "Medium", 60},
                      TileSizeCase{75, "Large", 75}, TileSizeCase{100, "Extra Large", 100},
                      TileSizeCase{55, "Large", 55}, TileSizeCase{0, "Medium", 60},
                      TileSizeCase{49, "Medium", 60}, TileSizeCase{101, "Medium", 60},
                      TileSizeCase{-1, "Medium", 60}),
    [](const auto& info) {
        return info.param.stored < 0 ? std::string("TileMinus1")
                                     : "Tile" + std::to_string(info.param.stored);
    });

TEST_F(StartupTest, StoredGridSizeSevenBuildsAMasterGame)
{
    BMessage settings;
    settings.AddInt8("gridsize", 7);
    WriteSettings(settings);
    Start();
    EXPECT_EQ(GridSize(), 7);
    EXPECT_EQ(Marked("Difficulty"), "Master");
    EXPECT_EQ(GameFrame().Width(), BoardWidth(7));
}

class OutOfRangeGridSizeTest : public GameFixture, public ::testing::WithParamInterface<int>
{
};

// Values outside 3 to 7, and a gridsize of another type, count as missing: the game is a
// Beginner one and the file gets a proper int8 3 back.
TEST_P(OutOfRangeGridSizeTest, GivesABeginnerGameAndStoresThree)
{
    BMessage settings;
    if (GetParam() == 1000)
        settings.AddInt32("gridsize", 5);
    else
        settings.AddInt8("gridsize", int8(GetParam()));
    WriteSettings(settings);
    Start();
    EXPECT_EQ(GridSize(), 3);
    EXPECT_EQ(Marked("Difficulty"), "Beginner");
    Quit();
    EXPECT_EQ(StoredInt8("gridsize"), 3);
}

INSTANTIATE_TEST_SUITE_P(Values, OutOfRangeGridSizeTest, ::testing::Values(0, 2, 8, -1, 1000),
                         [](const auto& info) {
                             return info.param == 1000 ? std::string("WrongType")
                                    : info.param < 0   ? std::string("Minus1")
                                                       : "Size" + std::to_string(info.param);
                         });

TEST_F(StartupTest, DamagedFileGivesTheDefaultsAndIsRewrittenWhole)
{
    BMessage settings;
    settings.AddInt8("gridsize", 5);
    settings.AddInt8("tilesize", 100);
    std::string bytes(size_t(settings.FlattenedSize()), '\0');
    ASSERT_EQ(settings.Flatten(bytes.data(), ssize_t(bytes.size())), B_OK);
    // Cut short: the file no longer holds a whole message.
    WriteSettingsBytes(bytes.substr(0, bytes.size() - 3));

    Start();
    EXPECT_EQ(GridSize(), 3);
    EXPECT_EQ(Marked("Tile Size"), "Medium");
    Quit();
    EXPECT_EQ(StoredInt8("gridsize"), 3);
    EXPECT_EQ(StoredInt8("tilesize"), 60);
}

struct CornerCase
{
    BPoint stored;
    int8 gridSize;
    int8 tileSize;
    BPoint placed;
};

class StoredCornerTest : public GameFixture, public ::testing::WithParamInterface<CornerCase>
{
};

TEST_P(StoredCornerTest, PullsTheWindowOntoTheScreen)
{
    BMessage settings;
    settings.AddInt8("gridsize", GetParam().gridSize);
    settings.AddInt8("tilesize", GetParam().tileSize);
    settings.AddPoint("corner", GetParam().stored);
    WriteSettings(settings);
    Start();
    EXPECT_EQ(GameFrame().LeftTop(), GetParam().placed);
    Quit();

    // The corner that is stored is where the window stood when it closed.
    BMessage stored;
    ASSERT_TRUE(ReadSettings(&stored));
    BPoint corner;
    EXPECT_EQ(stored.FindPoint("corner", &corner), B_OK);
    EXPECT_EQ(corner, GetParam().placed);
}

std::string CornerName(const ::testing::TestParamInfo<CornerCase>& info)
{
    static const char* const names[] = {"OnScreen",    "AboveLeft",  "HalfPixelLeft",
                                        "SteppedDown", "PastRight",  "PastRightAndBottom",
                                        "FarNegative", "FarPositive"};
    return names[info.index];
}

INSTANTIATE_TEST_SUITE_P(
    Corners, StoredCornerTest,
    ::testing::Values(
        // On the screen: kept.
        CornerCase{BPoint(200, 150), 3, 60, BPoint(200, 150)},
        // Above and left of the screen: shifted by the overhang plus the margins.
        CornerCase{BPoint(-300, -50), 3, 60, BPoint(5, 15)},
        CornerCase{BPoint(-7.5f, 40), 3, 60, BPoint(4.5f, 40)},
        // 7 by 7 at 100 pixels is wider and taller than the screen: it comes at 60 (981 by
        // 495), moved left to fit.
        CornerCase{BPoint(300, 200), 7, 100, BPoint(38, 200)},
        // Past the right or bottom edge (a 460 by 234 window): moved back to the margins.
        CornerCase{BPoint(700, 500), 3, 60, BPoint(558, 500)},
        CornerCase{BPoint(1100, 800), 3, 60, BPoint(558, 528)},
        // So far off that floats cannot hold the window's size there, or an integer the place.
        CornerCase{BPoint(-1e30f, -1e30f), 3, 60, BPoint(5, 15)},
        CornerCase{BPoint(1e30f, 1e30f), 3, 60, BPoint(558, 528)}),
    CornerName);

TEST_F(StartupTest, MissingBackgroundFileShowsNoneAndKeepsTheSetting)
{
    EXPECT_EQ(StartOnBackground("gone.png"), nullptr);
    // The gap between the two grids shows the background view.
    EXPECT_TRUE(SameRgb(Pixel(230, 120), kBeosBlue));
    EXPECT_EQ(StoredBackground(), "gone.png");
}

// A hand-edited name that reaches out of the backgrounds folder is refused like a missing
// picture, even when the file it names is a readable picture.
TEST_F(StartupTest, BackgroundNameOutsideTheFolderIsRefused)
{
    EXPECT_NE(StartOnBackground("../backgrounds/sky.png"), nullptr);
    EXPECT_TRUE(SameRgb(Pixel(230, 120), kBeosBlue));
}

} // namespace
