// What the player sees: an empty cell, a tile's face, its labels and a tiled background.
#include "GameFixture.h"

#include <BoardGeometry.h>

#include <Bitmap.h>
#include <Font.h>
#include <Tile.h>
#include <TileView.h>
#include <View.h>
#include <Window.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

constexpr rgb_color kBase = {224, 224, 224, 255};
constexpr rgb_color kShadow = {90, 90, 90, 255};
constexpr rgb_color kWhite = {255, 255, 255, 255};
constexpr rgb_color kBlack = {0, 0, 0, 255};

// Blended pixels may round either way, so tolerance allows one step.
::testing::AssertionResult IsColor(rgb_color actual, rgb_color expected, int tolerance = 0)
{
    if (std::abs(actual.red - expected.red) <= tolerance &&
        std::abs(actual.green - expected.green) <= tolerance &&
        std::abs(actual.blue - expected.blue) <= tolerance)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << int(actual.red) << ", " << int(actual.green) << ", " << int(actual.blue)
           << ") instead of (" << int(expected.red) << ", " << int(expected.green) << ", "
           << int(expected.blue) << ")";
}

class PixelTest : public GameFixture
{
protected:
    // Gives the view's tile these numbers and waits until the window shows it.
    BPoint ShowTile(TileView* view, uint8 left, uint8 top, uint8 right, uint8 bottom) const
    {
        GameWindow()->Lock();
        view->GetTile()->SetValues(left, top, right, bottom);
        view->Invalidate();
        const BPoint origin = view->Frame().LeftTop();
        GameWindow()->Unlock();
        Idle();
        return origin;
    }

    rgb_color At(BPoint origin, float x, float y) const
    {
        return Pixel(int32(origin.x + x), int32(origin.y + y));
    }
};

TEST_F(PixelTest, EmptyCellIsAFlatSquareWithASunkenFrame)
{
    Start();
    GameWindow()->Lock();
    const BPoint o = Left(4)->Frame().LeftTop();
    GameWindow()->Unlock();

    EXPECT_TRUE(IsColor(At(o, 0, 0), kShadow));
    EXPECT_TRUE(IsColor(At(o, 0, 30), kShadow));
    EXPECT_TRUE(IsColor(At(o, 0, 60), kShadow));
    EXPECT_TRUE(IsColor(At(o, 30, 0), kShadow));
    // The top line stops one short of the right edge, which is light all the way up.
    EXPECT_TRUE(IsColor(At(o, 59, 0), kShadow));
    EXPECT_TRUE(IsColor(At(o, 60, 0), kWhite));
    EXPECT_TRUE(IsColor(At(o, 60, 30), kWhite));
    EXPECT_TRUE(IsColor(At(o, 30, 60), kWhite));
    EXPECT_TRUE(IsColor(At(o, 1, 60), kWhite));
    // Inside: the base colour and nothing else, no diagonals and no labels.
    for (int y = 1; y < 60; y += 3)
        for (int x = 1; x < 60; x += 3)
            ASSERT_TRUE(IsColor(At(o, x, y), kBase)) << x << ", " << y;
}

TEST_F(PixelTest, TriangleColoursIncludingTheTransparentEntries)
{
    Start();
    struct Case
    {
        uint8 left, top, right, bottom;
        rgb_color l, t, r, b;
    };
    const Case cases[] = {
        {6, 7, 0, 9, {63, 63, 255, 255}, {124, 33, 176, 255}, kBlack, kWhite},
        {1, 2, 3, 4, {145, 97, 0, 255}, {224, 0, 0, 255}, {255, 126, 0, 255}, {255, 255, 0, 255}},
        {5,
         8,
         6,
         7,
         {0, 208, 0, 255},
         {192, 192, 192, 255},
         {63, 63, 255, 255},
         {124, 33, 176, 255}},
    };
    for (const Case& c : cases) {
        const BPoint o = ShowTile(Right(0), c.left, c.top, c.right, c.bottom);
        // Three pixels in from each edge: inside the triangle, clear of rim and label.
        EXPECT_TRUE(IsColor(At(o, 3, 30), c.l)) << int(c.left);
        EXPECT_TRUE(IsColor(At(o, 30, 3), c.t)) << int(c.top);
        EXPECT_TRUE(IsColor(At(o, 57, 30), c.r)) << int(c.right);
        EXPECT_TRUE(IsColor(At(o, 30, 57), c.b)) << int(c.bottom);
    }
}

TEST_F(PixelTest, DiagonalsAreWhiteWithADarkBorderAndTheFaceHasAnOutline)
{
    Start();
    const BPoint o = ShowTile(Right(0), 2, 2, 2, 2);
    for (int i : {12, 20, 40, 48}) {
        EXPECT_TRUE(IsColor(At(o, i, i), kWhite)) << i;
        EXPECT_TRUE(IsColor(At(o, i + 1, i), kShadow)) << i;
        EXPECT_TRUE(IsColor(At(o, i - 1, i), kShadow)) << i;
        EXPECT_TRUE(IsColor(At(o, i + 3, i), (rgb_color{224, 0, 0, 255}))) << i;
        EXPECT_TRUE(IsColor(At(o, 60 - i, i), kWhite)) << i;
    }
    for (int i : {10, 30, 50}) {
        EXPECT_TRUE(IsColor(At(o, 0, i), kShadow));
        EXPECT_TRUE(IsColor(At(o, i, 0), kShadow));
        EXPECT_TRUE(IsColor(At(o, 60, i), kShadow));
        EXPECT_TRUE(IsColor(At(o, i, 60), kShadow));
    }
    // The rim blends white in at the top and black in at the bottom, inside the outline.
    EXPECT_TRUE(IsColor(At(o, 30, 1), (rgb_color{239, 127, 127, 255}), 1));
    EXPECT_TRUE(IsColor(At(o, 30, 59), (rgb_color{112, 0, 0, 255}), 1));
}

// Where the labels of a 60-pixel tile stand, from the bold font at 16 points.
struct LabelBoxes
{
    BRect box[4]; // left, top, right, bottom: from the baseline start up by the ascent
};

LabelBoxes Layout60()
{
    BFont font(be_bold_font);
    font.SetSize(16);
    font_height height;
    font.GetHeight(&height);
    const float h = height.ascent, w = font.StringWidth("0"), s = 60;
    const BPoint points[4] = {BPoint(s / 4 - w, (s + h) / 2), BPoint((s - w) / 2, s / 4 + h / 4),
                              BPoint(s * 0.75f, (s + h) / 2),
                              BPoint((s - w) / 2, s * 0.75f + h / 2)};
    LabelBoxes boxes;
    for (int i = 0; i < 4; i++)
        boxes.box[i] = BRect(points[i].x, points[i].y - h, points[i].x + w, points[i].y);
    return boxes;
}

bool Near(rgb_color a, rgb_color b, int tolerance)
{
    return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
           std::abs(a.blue - b.blue) <= tolerance;
}

// Which triangle of a 60-pixel face a pixel lies in, clear of the diagonals' bands and the
// rim: 0 left, 1 top, 2 right, 3 bottom, -1 for none.
int TriangleOf(int x, int y)
{
    if (x < 3 || y < 3 || x > 57 || y > 57 || std::abs(x - y) <= 3 || std::abs(x + y - 60) <= 3)
        return -1;
    if (x < y && x < 60 - y)
        return 0;
    if (y < x && y < 60 - x)
        return 1;
    if (x > y && x > 60 - y)
        return 2;
    return 3;
}

TEST_F(PixelTest, LabelsStandAtTheirPlacesInTheirColours)
{
    Start();
    // White labels on black (0) and violet (7), black labels on yellow (4) and grey (8).
    const BPoint o = ShowTile(Right(0), 0, 4, 7, 8);
    const LabelBoxes boxes = Layout60();
    const rgb_color ink[4] = {kWhite, kBlack, kWhite, kBlack};
    int inside[4] = {0, 0, 0, 0};
    for (int y = 0; y <= 60; y++) {
        for (int x = 0; x <= 60; x++) {
            const int triangle = TriangleOf(x, y);
            if (triangle < 0 || !Near(At(o, x, y), ink[triangle], 40))
                continue;
            // Ink in a triangle belongs to its label, within the label's box.
            const BRect box = boxes.box[triangle].InsetByCopy(-2, -2);
            EXPECT_TRUE(box.Contains(BPoint(x, y)))
                << "ink of label " << triangle << " at " << x << ", " << y;
            inside[triangle]++;
        }
    }
    for (int i = 0; i < 4; i++)
        EXPECT_GE(inside[i], 8) << "label " << i;
}

// The face as the drawing order lays it down, call by call: the base fill, the four triangles
// one over the other, then the rest. DrawTile must give the same pixels without the fill.
void DrawFaceInOrder(TileView* view, BRect rect)
{
    const auto colours = [](uint8 digit) { return BoardGeometry::FaceColor(digit); };
    const BPoint c((rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2);
    view->SetHighColor(kBase);
    view->FillRect(view->Bounds());
    view->SetDrawingMode(B_OP_COPY);
    Tile* tile = view->GetTile();
    if (tile->IsEmpty()) {
        view->SetHighColor(kShadow);
        view->StrokeLine(rect.LeftTop(), rect.LeftBottom());
        view->StrokeLine(rect.LeftTop(), BPoint(rect.right - 1, rect.top));
        view->SetHighColor(kWhite);
        view->StrokeLine(rect.RightBottom(), rect.RightTop());
        view->StrokeLine(rect.RightBottom(), BPoint(rect.left + 1, rect.bottom));
        return;
    }
    view->SetHighColor(colours(tile->left));
    view->FillTriangle(rect.LeftTop(), rect.LeftBottom(), c);
    view->SetHighColor(colours(tile->bottom));
    view->FillTriangle(rect.LeftBottom(), rect.RightBottom(), c);
    view->SetHighColor(colours(tile->right));
    view->FillTriangle(rect.RightBottom(), rect.RightTop(), c);
    view->SetHighColor(colours(tile->top));
    view->FillTriangle(rect.LeftTop(), rect.RightTop(), c);
    view->SetHighColor(kShadow);
    view->SetPenSize(3);
    view->StrokeLine(rect.LeftTop(), rect.RightBottom());
    view->StrokeLine(rect.LeftBottom(), rect.RightTop());
    view->SetHighColor(kWhite);
    view->SetPenSize(1);
    view->StrokeLine(rect.LeftTop(), rect.RightBottom());
    view->StrokeLine(rect.LeftBottom(), rect.RightTop());
    view->SetHighColor(kShadow);
    view->StrokeLine(rect.LeftTop(), rect.LeftBottom());
    view->StrokeLine(rect.LeftBottom(), rect.RightBottom());
    view->StrokeLine(rect.RightTop(), rect.RightBottom());
    view->StrokeLine(rect.LeftTop(), rect.RightTop());
    view->SetDrawingMode(B_OP_BLEND);
    const BRect i = rect.InsetByCopy(1, 1);
    view->SetHighColor(kWhite);
    view->StrokeLine(i.LeftTop(), i.RightTop());
    view->StrokeLine(i.LeftTop(), i.LeftBottom());
    view->SetHighColor(kBlack);
    view->StrokeLine(i.LeftBottom(), i.RightBottom());
    view->StrokeLine(i.RightTop(), i.RightBottom());
    // The labels where the layout puts them, from the view's font.
    view->SetDrawingMode(B_OP_ALPHA);
    BFont font;
    view->GetFont(&font);
    font_height height;
    font.GetHeight(&height);
    const float s = rect.right - rect.left, h = height.ascent, w = font.StringWidth("0");
    const uint8 numbers[4] = {tile->left, tile->top, tile->right, tile->bottom};
    const BPoint points[4] = {BPoint(s / 4 - w, (s + h) / 2), BPoint((s - w) / 2, s / 4 + h / 4),
                              BPoint(s * 0.75f, (s + h) / 2),
                              BPoint((s - w) / 2, s * 0.75f + h / 2)};
    for (int i = 0; i < 4; i++) {
        const char label[2] = {char('0' + numbers[i]), 0};
        view->SetHighColor(view->NumberColor(numbers[i]));
        view->DrawString(label, points[i]);
    }
}

// Every tile size, every number on every edge, and the empty cell: DrawTile's pixels equal the
// drawing order's, over a bitmap that starts out in a colour no face has (so a pixel left
// unwritten shows).
TEST_F(PixelTest, FacesMatchTheDrawingOrderPixelForPixel)
{
    Start();
    const uint8 gameSize = uint8(Right(0)->Bounds().IntegerWidth());
    const rgb_color unwritten = {255, 0, 255, 255};
    for (uint8 size : {50, 60, 75, 100}) {
        TileView::CalcLayout(size);
        BBitmap faces(BRect(0, 0, size, size), B_RGB32, true);
        BBitmap reference(BRect(0, 0, size, size), B_RGB32, true);
        auto* face = new TileView(BPoint(0, 0), size, nullptr, 0, 0);
        auto* order = new TileView(BPoint(0, 0), size, nullptr, 0, 0);
        faces.AddChild(face);
        reference.AddChild(order);
        for (int n = -1; n < 10; n++) {
            // -1: the empty cell; otherwise each number once on each edge.
            Tile tile = n < 0 ? Tile() : Tile(n, (n + 3) % 10, (n + 6) % 10, (n + 9) % 10);
            auto paint = [&](BBitmap& bitmap, TileView* view, void (*draw)(TileView*, BRect)) {
                view->SetTile(&tile);
                ASSERT_TRUE(bitmap.Lock());
                view->SetDrawingMode(B_OP_COPY);
                view->SetHighColor(unwritten);
                view->FillRect(view->Bounds());
                draw(view, view->Bounds());
                view->Sync();
                bitmap.Unlock();
            };
            paint(faces, face, DrawTile);
            paint(reference, order, DrawFaceInOrder);
            const auto* a = static_cast<const uint8*>(faces.Bits());
            const auto* b = static_cast<const uint8*>(reference.Bits());
            int differ = 0;
            for (int y = 0; y <= size; y++) {
                for (int x = 0; x <= size; x++) {
                    size_t at = size_t(y) * faces.BytesPerRow() + size_t(x) * 4;
                    if (std::memcmp(a + at, b + at, 3) != 0 && differ++ == 0)
                        ADD_FAILURE() << "size " << int(size) << ", tile " << n << ": first at "
                                      << x << ", " << y;
                }
            }
            EXPECT_EQ(differ, 0) << "size " << int(size) << ", tile " << n;
        }
        face->SetTile(nullptr);
        order->SetTile(nullptr);
    }
    TileView::CalcLayout(gameSize);
}

TEST_F(PixelTest, BackgroundPictureRepeatsFromTheViewsLeftTop)
{
    std::unique_ptr<BBitmap> picture = StartOnBackground("sky.png");
    ASSERT_NE(picture, nullptr);
    const int32 width = picture->Bounds().IntegerWidth() + 1;
    const int32 height = picture->Bounds().IntegerHeight() + 1;
    auto source = [&](int32 x, int32 y) {
        const uint8* p = static_cast<const uint8*>(picture->Bits()) +
                         (y % height) * picture->BytesPerRow() + (x % width) * 4;
        return rgb_color{p[2], p[1], p[0], 255};
    };

    // The margins and the gap between the grids show the background view.
    const BRect frame = GameFrame();
    const int32 bottom = int32(frame.Height());
    const std::vector<std::pair<int32, int32>> points = {
        {5, 100}, {230, 60}, {230, 200}, {240, bottom - 3}, {450, bottom - 3}, {455, 150}};
    for (const auto& [x, y] : points)
        EXPECT_TRUE(IsColor(Pixel(x, y), source(x, y))) << x << ", " << y;
}

} // namespace
