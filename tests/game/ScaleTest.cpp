// The game on a display of two device pixels per unit: the same layout in units, every unit
// a two by two block, faces and pictures at device resolution, input in units.
#include "GameFixture.h"

#include <Bitmap.h>
#include <ScaledPicture.h>
#include <Tile.h>
#include <TileView.h>
#include <View.h>
#include <Window.h>

#include <cstdlib>
#include <memory>

namespace {

constexpr rgb_color kBase = {224, 224, 224, 255};
constexpr rgb_color kShadow = {90, 90, 90, 255};
constexpr rgb_color kWhite = {255, 255, 255, 255};

bool Same(rgb_color a, rgb_color b)
{
    return a.red == b.red && a.green == b.green && a.blue == b.blue;
}

class ScaleTest : public GameFixture
{
protected:
    ScaleTest() { fScale = 2; }

    // The left-top of a view in window units.
    BPoint Origin(BView* view) const
    {
        GameWindow()->Lock();
        const BPoint origin = view->Frame().LeftTop();
        GameWindow()->Unlock();
        return origin;
    }
};

TEST_F(ScaleTest, WindowAndCellsAreTwiceTheirUnitsInDevicePixels)
{
    Start();
    // The size formula is unchanged in units: 3 by 3 at 60 is 461 units wide, 922 pixels.
    const BRect frame = GameFrame();
    ASSERT_EQ(frame.IntegerWidth() + 1, 461);
    const int32 height = 2 * (frame.IntegerHeight() + 1);
    EXPECT_EQ(Pixel(921, 100).alpha, 255);
    EXPECT_EQ(Pixel(922, 100).alpha, 0);
    EXPECT_EQ(Pixel(100, height - 1).alpha, 255);
    EXPECT_EQ(Pixel(100, height).alpha, 0);

    // An empty cell of 61 units is 122 pixels: its sunken frame's one-unit lines are two
    // pixels wide, dark at the left and top, light at the right and bottom.
    const BPoint o = Origin(Left(4));
    const int32 x = int32(o.x) * 2, y = int32(o.y) * 2;
    for (int32 d : {0, 1}) {
        EXPECT_TRUE(Same(Pixel(x + d, y + 60), kShadow)) << d;
        EXPECT_TRUE(Same(Pixel(x + 60, y + d), kShadow)) << d;
        EXPECT_TRUE(Same(Pixel(x + 120 + d, y + 60), kWhite)) << d;
        EXPECT_TRUE(Same(Pixel(x + 60, y + 120 + d), kWhite)) << d;
    }
    EXPECT_TRUE(Same(Pixel(x + 2, y + 60), kBase));
    EXPECT_TRUE(Same(Pixel(x + 119, y + 60), kBase));
    EXPECT_FALSE(Same(Pixel(x - 1, y + 60), kShadow));
    EXPECT_FALSE(Same(Pixel(x + 122, y + 60), kWhite));
}

TEST_F(ScaleTest, AFaceCoversItsWholeCellAtDeviceResolution)
{
    Start();
    // The board starts empty; a tile given to a cell must cover all of its 122 by 122
    // pixels, seams between the triangles included, so no pixel of the empty cell's base
    // colour is left.
    TileView* cell = Left(4);
    const BPoint o = Origin(cell);
    GameWindow()->Lock();
    cell->GetTile()->SetValues(1, 2, 3, 4);
    cell->Invalidate();
    GameWindow()->Unlock();
    Idle();
    int base = 0;
    for (int32 dy = 0; dy < 122; dy++)
        for (int32 dx = 0; dx < 122; dx++)
            base += Same(Pixel(int32(o.x) * 2 + dx, int32(o.y) * 2 + dy), kBase);
    EXPECT_EQ(base, 0);
    // The white diagonal is drawn at device resolution: one pixel step per row, not blocks.
    const rgb_color a = Pixel(int32(o.x) * 2 + 30, int32(o.y) * 2 + 30);
    const rgb_color b = Pixel(int32(o.x) * 2 + 33, int32(o.y) * 2 + 30);
    EXPECT_TRUE(Same(a, kWhite));
    EXPECT_FALSE(Same(b, kWhite));
}

TEST_F(ScaleTest, DragsWorkInUnitsAndShowTheirPictureAtTwiceTheSize)
{
    Start();
    const TileContent moving = Of(Right(0));
    const BPoint start = ScreenCenter(Right(0));
    const BPoint over = ScreenCenter(Left(4));
    const BRect window = GameFrame();
    // 50 units right of the pointer: inside the doubled picture (half of it is 61 units)
    // only if it really is doubled, since the cell there is empty and base-coloured.
    const int32 px = int32(over.x - window.left) * 2, py = int32(over.y - window.top) * 2;
    ASSERT_TRUE(Same(Pixel(px + 50, py), kBase));
    BPrivate::InjectMouseMove(start);
    BPrivate::InjectMouseDown(start);
    Idle();
    BPrivate::InjectMouseMove(over, 1);
    Idle();
    EXPECT_FALSE(Same(Pixel(px + 50, py), kBase));
    BPrivate::InjectMouseUp(over);
    Idle();
    EXPECT_EQ(Of(Left(4)), moving);
    EXPECT_TRUE(Of(Right(0)).empty);
}

TEST_F(ScaleTest, BackgroundPicturesAreScaledSmoothlyOnce)
{
    std::unique_ptr<BBitmap> picture = StartOnBackground("sky.png");
    ASSERT_NE(picture, nullptr);
    std::unique_ptr<BBitmap> scaled = BPrivate::ScaleBitmap(*picture, 2);
    ASSERT_NE(scaled, nullptr);
    const int32 width = scaled->Bounds().IntegerWidth() + 1;
    const int32 height = scaled->Bounds().IntegerHeight() + 1;
    ASSERT_EQ(width, 2 * (picture->Bounds().IntegerWidth() + 1));
    auto source = [&](int32 x, int32 y) {
        const uint8* p = static_cast<const uint8*>(scaled->Bits()) +
                         (y % height) * scaled->BytesPerRow() + (x % width) * 4;
        return rgb_color{p[2], p[1], p[0], 255};
    };
    // The margins and the gap between the grids, in device pixels.
    const int32 bottom = 2 * (GameFrame().IntegerHeight() + 1) - 1;
    for (const auto& [x, y] :
         {std::pair{10, 200}, {11, 201}, {460, 120}, {461, 401}, {480, bottom - 5}, {910, 300}})
        EXPECT_TRUE(Same(Pixel(x, y), source(x, y))) << x << ", " << y;
}

} // namespace
