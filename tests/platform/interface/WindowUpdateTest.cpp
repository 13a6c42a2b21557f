// Updates: exactly the invalid views are drawn, clipped to them, over their view colour or
// view bitmap; drawing calls land where the pixel rules say.
#include "InterfaceFixture.h"

#include <Bitmap.h>

#include <functional>

namespace {

constexpr rgb_color kGrey = make_color(200, 200, 200);
constexpr rgb_color kRed = make_color(220, 0, 0);
constexpr rgb_color kBlue = make_color(0, 0, 230);
constexpr rgb_color kGreen = make_color(0, 160, 0);

// Fills everything it is asked to draw, and far beyond, with its current ink.
class PaintingView : public BView
{
public:
    PaintingView(BRect frame, const char* name, HookLog* log)
        : BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW), fLog(log)
    {
        SetViewColor(B_TRANSPARENT_COLOR);
    }
    void Draw(BRect update) override
    {
        fLog->Add({Name(), "Draw", {}, update});
        SetHighColor(fInk);
        FillRect(BRect(-1000, -1000, 1000, 1000));
    }
    rgb_color fInk = kRed;

private:
    HookLog* fLog;
};

class WindowUpdateTest : public InterfaceTest
{
protected:
    void Build()
    {
        fWindow = new BWindow(BRect(50, 50, 249, 149), "updates", B_TITLED_WINDOW_LOOK,
                              B_NORMAL_WINDOW_FEEL, 0);
        fBack = new RecordingView(fWindow->Bounds(), "back", &fLog, kGrey, B_FOLLOW_ALL_SIDES);
        fLeft = new PaintingView(BRect(10, 10, 59, 59), "left", &fLog);
        fRight = new PaintingView(BRect(100, 10, 149, 59), "right", &fLog);
        fBack->AddChild(fLeft);
        fBack->AddChild(fRight);
        fWindow->AddChild(fBack);
        fWindow->Show();
        RunApp();
    }
    // Makes the change with the window locked, from an empty log, and lets the window update.
    void Update(const std::function<void()>& change)
    {
        fLog.Clear();
        ASSERT_TRUE(fWindow->Lock());
        change();
        fWindow->Unlock();
        Idle();
    }

    HookLog fLog;
    BWindow* fWindow = nullptr;
    RecordingView* fBack = nullptr;
    PaintingView* fLeft = nullptr;
    PaintingView* fRight = nullptr;
};

TEST_F(WindowUpdateTest, ShowDrawsEveryViewOnceParentsFirst)
{
    Build();
    EXPECT_EQ(fLog.Views("Draw"), (std::vector<std::string>{"back", "left", "right"}));
    EXPECT_EQ(Pixel(fWindow, 0, 0), kGrey);
    EXPECT_EQ(Pixel(fWindow, 10, 10), kRed);
    EXPECT_EQ(Pixel(fWindow, 59, 59), kRed);
    // The fill reached far past the view, but only the view's own pixels changed.
    EXPECT_EQ(Pixel(fWindow, 60, 59), kGrey);
    EXPECT_EQ(Pixel(fWindow, 9, 10), kGrey);
    EXPECT_EQ(Pixel(fWindow, 80, 30), kGrey);
}

TEST_F(WindowUpdateTest, InvalidatingAViewDrawsOnlyThatView)
{
    Build();
    Update([this] {
        fLeft->fInk = kBlue;
        fRight->fInk = kBlue;
        fLeft->Invalidate();
    });
    ASSERT_EQ(fLog.Views("Draw"), std::vector<std::string>{"left"});
    EXPECT_EQ(fLog.Of("Draw")[0].rect, BRect(0, 0, 49, 49));
    EXPECT_EQ(Pixel(fWindow, 10, 10), kBlue);
    EXPECT_EQ(Pixel(fWindow, 100, 10), kRed);
}

TEST_F(WindowUpdateTest, InvalidatingPartOfAViewRedrawsOnlyThatPart)
{
    Build();
    Update([this] {
        fRight->fInk = kGreen;
        fRight->Invalidate(BRect(5, 6, 14, 20));
    });
    ASSERT_EQ(fLog.Views("Draw"), std::vector<std::string>{"right"});
    EXPECT_EQ(fLog.Of("Draw")[0].rect, BRect(5, 6, 14, 20));
    EXPECT_EQ(Pixel(fWindow, 105, 16), kGreen);
    EXPECT_EQ(Pixel(fWindow, 114, 30), kGreen);
    EXPECT_EQ(Pixel(fWindow, 104, 16), kRed);
    EXPECT_EQ(Pixel(fWindow, 115, 16), kRed);
    EXPECT_EQ(Pixel(fWindow, 105, 31), kRed);
}

TEST_F(WindowUpdateTest, ParentInvalidationShowsThroughToChildrenItCovers)
{
    Build();
    // A band across the back view that crosses the left child only.
    Update([this] { fBack->Invalidate(BRect(0, 40, 80, 45)); });
    EXPECT_EQ(fLog.Views("Draw"), (std::vector<std::string>{"back", "left"}));
}

TEST_F(WindowUpdateTest, RemovingAViewUncoversItsParent)
{
    Build();
    Update([this] {
        fLeft->RemoveSelf();
        delete fLeft;
    });
    EXPECT_EQ(fLog.Views("Draw"), std::vector<std::string>{"back"});
    EXPECT_EQ(Pixel(fWindow, 30, 30), kGrey);
    EXPECT_EQ(Pixel(fWindow, 120, 30), kRed);
}

// A 3 by 2 bitmap whose six pixels all differ.
std::unique_ptr<BBitmap> SixColours()
{
    auto bitmap = std::make_unique<BBitmap>(BRect(0, 0, 2, 1), B_RGB32);
    uint8* bits = static_cast<uint8*>(bitmap->Bits());
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 3; ++x) {
            uint8* p = bits + y * bitmap->BytesPerRow() + x * 4;
            p[0] = uint8(10 + x);       // blue
            p[1] = uint8(100 + y * 50); // green
            p[2] = uint8(200 + x * 10); // red
            p[3] = 255;
        }
    }
    return bitmap;
}

rgb_color SixColoursAt(int x, int y)
{
    return make_color(uint8(200 + x * 10), uint8(100 + y * 50), uint8(10 + x));
}

TEST_F(WindowUpdateTest, ViewBitmapTilesFromTheLeftTopAndIsACopy)
{
    Build();
    Update([this] {
        std::unique_ptr<BBitmap> picture = SixColours();
        fBack->SetViewBitmap(picture.get(), B_FOLLOW_TOP | B_FOLLOW_LEFT, B_TILE_BITMAP);
        // The view keeps its own copy: changing or deleting ours must not show.
        static_cast<uint8*>(picture->Bits())[0] = 0;
    });
    for (int y = 0; y < 100; y += 7) {
        for (int x = 0; x < 200; x += 5) {
            if (x >= 10 && x <= 59 && y >= 10 && y <= 59)
                continue;
            if (x >= 100 && x <= 149 && y >= 10 && y <= 59)
                continue;
            ASSERT_EQ(Pixel(fWindow, x, y), SixColoursAt(x % 3, y % 2)) << x << ", " << y;
        }
    }

    // Without tiling the picture sits once at the left-top and the view colour fills the rest.
    const std::unique_ptr<BBitmap> picture = SixColours();
    Update([&] { fBack->SetViewBitmap(picture.get(), B_FOLLOW_TOP | B_FOLLOW_LEFT, 0); });
    EXPECT_EQ(Pixel(fWindow, 2, 1), SixColoursAt(2, 1));
    EXPECT_EQ(Pixel(fWindow, 3, 0), kGrey);
    EXPECT_EQ(Pixel(fWindow, 0, 2), kGrey);

    Update([this] { fBack->ClearViewBitmap(); });
    EXPECT_EQ(Pixel(fWindow, 0, 0), kGrey);
}

// Draws a few primitives at known places, in its own coordinates.
class ShapesView : public BView
{
public:
    explicit ShapesView(BRect frame) : BView(frame, "shapes", B_FOLLOW_NONE, B_WILL_DRAW)
    {
        SetViewColor(make_color(100, 100, 100));
    }
    void Draw(BRect) override
    {
        SetDrawingMode(B_OP_COPY);
        SetHighColor(kRed);
        FillRect(BRect(0, 0, 4, 4));
        SetHighColor(kBlue);
        SetPenSize(1);
        StrokeLine(BPoint(0, 10), BPoint(9, 10));
        SetHighColor(make_color(250, 250, 250));
        SetDrawingMode(B_OP_BLEND);
        FillRect(BRect(20, 0, 29, 9));
    }
};

TEST_F(WindowUpdateTest, DrawingUsesTheViewsOriginAndTheModes)
{
    fWindow = new BWindow(BRect(50, 50, 149, 99), "shapes", B_TITLED_WINDOW_LOOK,
                          B_NORMAL_WINDOW_FEEL, 0);
    fWindow->AddChild(new ShapesView(BRect(20, 10, 79, 39)));
    fWindow->Show();
    RunApp();
    // FillRect(0, 0, 4, 4) covers 5 by 5 pixels from the view's left-top at 20, 10.
    EXPECT_EQ(Pixel(fWindow, 20, 10), kRed);
    EXPECT_EQ(Pixel(fWindow, 24, 14), kRed);
    EXPECT_EQ(Pixel(fWindow, 25, 14), make_color(100, 100, 100));
    EXPECT_EQ(Pixel(fWindow, 24, 15), make_color(100, 100, 100));
    EXPECT_EQ(Pixel(fWindow, 29, 20), kBlue);
    EXPECT_EQ(Pixel(fWindow, 30, 20), make_color(100, 100, 100));
    // Blend: the average of 250 and 100.
    EXPECT_EQ(Pixel(fWindow, 45, 15), make_color(175, 175, 175));
    // The window's own background shows outside the view.
    EXPECT_NE(Pixel(fWindow, 19, 10), make_color(100, 100, 100));
}

} // namespace
