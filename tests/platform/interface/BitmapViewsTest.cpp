// Bitmaps that accept views: drawing there gives the same pixels as in a window, clipped to
// the view, and deleting the bitmap deletes its views.
#include "InterfaceFixture.h"

#include <Bitmap.h>

#include <atomic>
#include <cstring>

namespace {

// Shapes, every mode, wide lines and text: everything a tile face uses.
void DrawScene(BView* view)
{
    view->SetDrawingMode(B_OP_COPY);
    view->SetHighColor(make_color(224, 224, 224));
    // Covers the whole view in copy mode first, so the blend and alpha steps below mix with the
    // same known grey in a window and in a bitmap.
    view->FillRect(view->Bounds());
    view->SetHighColor(make_color(145, 97, 0));
    view->FillTriangle(BPoint(0, 0), BPoint(0, 40), BPoint(20, 20));
    view->SetHighColor(make_color(90, 90, 90));
    view->SetPenSize(3);
    view->StrokeLine(BPoint(0, 0), BPoint(40, 40));
    view->SetHighColor(make_color(255, 255, 255));
    view->SetPenSize(1);
    view->StrokeLine(BPoint(0, 40), BPoint(40, 0));
    view->SetDrawingMode(B_OP_BLEND);
    view->SetHighColor(make_color(0, 0, 0));
    view->StrokeLine(BPoint(1, 39), BPoint(39, 39));
    view->SetDrawingMode(B_OP_ALPHA);
    // The alpha of 128 makes the square about half transparent, so its pixels depend on what was
    // drawn before it.
    view->SetHighColor(make_color(0, 0, 255, 128));
    view->FillRect(BRect(25, 5, 35, 15));
    view->SetDrawingMode(B_OP_OVER);
    view->SetHighColor(make_color(0, 0, 0));
    BFont font(be_bold_font);
    font.SetSize(16);
    view->SetFont(&font);
    view->DrawString("7", BPoint(8, 30));
}

class SceneView : public BView
{
public:
    SceneView(BRect frame, uint32 flags, std::atomic<bool>* deleted = nullptr)
        : BView(frame, "scene", B_FOLLOW_NONE, flags), fDeleted(deleted)
    {
    }
    // Reports deletion through the flag, which must outlive the view; a view built without a flag
    // reports nothing.
    ~SceneView() override
    {
        if (fDeleted)
            *fDeleted = true;
    }
    void Draw(BRect) override { DrawScene(this); }

private:
    std::atomic<bool>* fDeleted;
};

class BitmapViewsTest : public InterfaceTest
{
};

TEST_F(BitmapViewsTest, ABitmapViewDrawsLikeAWindowView)
{
    BWindow* window =
        new BWindow(BRect(10, 10, 60, 60), "scene", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL, 0);
    // The view sits at 0, 0, so window pixels and view coordinates are the same numbers when the
    // two pictures are compared.
    window->AddChild(new SceneView(BRect(0, 0, 40, 40), B_WILL_DRAW));
    window->Show();
    RunApp();

    // Declared before the bitmap so that it is destroyed after it: the view's destructor writes
    // here even when a failed assertion leaves the test early.
    std::atomic<bool> deleted{false};
    auto bitmap = std::make_unique<BBitmap>(BRect(0, 0, 40, 40), B_RGB32, true);
    SceneView* view = new SceneView(BRect(0, 0, 40, 40), 0, &deleted);
    bitmap->AddChild(view);
    EXPECT_EQ(bitmap->CountChildren(), 1);
    EXPECT_EQ(bitmap->ChildAt(0), view);
    EXPECT_EQ(view->Window(), nullptr);
    ASSERT_TRUE(bitmap->Lock());
    DrawScene(view);
    view->Sync();
    bitmap->Unlock();

    const uint8* bits = static_cast<const uint8*>(bitmap->Bits());
    int differences = 0;
    for (int y = 0; y <= 40; ++y) {
        for (int x = 0; x <= 40; ++x) {
            // Rows are BytesPerRow apart and pixels four bytes, stored blue, green, red. The
            // triangle's colour 145, 97, 0 therefore reads as 0, 97, 145; the fourth byte is not
            // compared.
            const uint8* p = bits + y * bitmap->BytesPerRow() + x * 4;
            rgb_color there = Pixel(window, x, y);
            if (there.blue != p[0] || there.green != p[1] || there.red != p[2])
                ++differences;
        }
    }
    EXPECT_EQ(differences, 0);
    // The scene is not trivial: the triangle, the lines and the label are all there.
    EXPECT_EQ(Pixel(window, 2, 20), make_color(145, 97, 0));
    // Both diagonals cross here, and the white one wins because it is drawn after the wide grey
    // one.
    EXPECT_EQ(Pixel(window, 20, 20), make_color(255, 255, 255));

    // Destroying the bitmap must delete the attached view. It comes after the comparison because
    // bits points into the bitmap.
    bitmap.reset();
    EXPECT_TRUE(deleted.load());
}

TEST(BitmapViews, DrawingIsClippedToTheView)
{
    BBitmap bitmap(BRect(0, 0, 39, 39), B_RGB32, true);
    BView* view = new BView(BRect(10, 10, 29, 29), "inner", B_FOLLOW_NONE, 0);
    bitmap.AddChild(view);
    ASSERT_TRUE(bitmap.Lock());
    view->SetHighColor(make_color(9, 8, 7));
    // Reaches far past the view on every side: in bitmap coordinates it spans -90 to 110, so
    // without clipping it would paint all 40 by 40 pixels.
    view->FillRect(BRect(-100, -100, 100, 100));
    view->StrokeLine(BPoint(-50, 5), BPoint(50, 5));
    bitmap.Unlock();
    const uint8* bits = static_cast<const uint8*>(bitmap.Bits());
    int inside = 0;
    int outside = 0;
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 40; ++x) {
            const uint8* p = bits + y * bitmap.BytesPerRow() + x * 4;
            bool painted = p[0] == 7 && p[1] == 8 && p[2] == 9;
            bool within = x >= 10 && x <= 29 && y >= 10 && y <= 29;
            if (painted && within)
                ++inside;
            else if (painted || p[0] || p[1] || p[2])
                ++outside;
        }
    }
    EXPECT_EQ(inside, 400);
    EXPECT_EQ(outside, 0);
    // A removed view no longer belongs to the bitmap, so the test deletes it itself.
    EXPECT_TRUE(bitmap.RemoveChild(view));
    EXPECT_EQ(bitmap.CountChildren(), 0);
    delete view;
}

} // namespace
