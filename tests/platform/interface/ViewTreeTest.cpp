// The view tree and geometry: resizing modes, window sizes, attaching and detaching.
#include "InterfaceFixture.h"

#include <atomic>

namespace {

// Resizes and rearranges real BView and BWindow objects, then compares the resulting frames and
// tree links with literal values. The first tests need no window: a parent on the stack takes heap
// children and resizing it moves them by their modes. The later tests put views into a window,
// where a HookLog shared by pointer records the attach hooks so that their order can be checked.
// Right and bottom edges are inclusive, so a frame from 0 to 299 spans 300 pixels.
struct ModeCase
{
    const char* name;
    uint32 mode;
    BRect expected; // the child's frame after the parent grew by 20 across and 10 down
};

// Each mode gets a fresh parent and child, so no case inherits rounding or position from the one
// before. Growing and then shrinking by the same amount catches a mode that moves the wrong edge
// as well as one that drifts.
TEST(ResizingModes, ChildEdgesFollowTheirRules)
{
    // The parent grows by 20 and 10. Following the right moves both vertical edges, 10 to 30 and
    // 40 to 60; following left and right moves only the right edge, 40 to 60; centring moves both
    // by half, so 10 becomes 20 and the top goes from 20 to 25.
    const ModeCase cases[] = {
        {"none", B_FOLLOW_NONE, BRect(10, 20, 40, 50)},
        {"left top", B_FOLLOW_LEFT | B_FOLLOW_TOP, BRect(10, 20, 40, 50)},
        {"right bottom", B_FOLLOW_RIGHT | B_FOLLOW_BOTTOM, BRect(30, 30, 60, 60)},
        {"left right, top", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, BRect(10, 20, 60, 50)},
        {"all sides", B_FOLLOW_ALL_SIDES, BRect(10, 20, 60, 60)},
        {"centres", B_FOLLOW_H_CENTER | B_FOLLOW_V_CENTER, BRect(20, 25, 50, 55)},
        {"left, top bottom", B_FOLLOW_LEFT | B_FOLLOW_TOP_BOTTOM, BRect(10, 20, 40, 60)},
    };
    for (const ModeCase& c : cases) {
        BView parent(BRect(0, 0, 100, 80), "parent", B_FOLLOW_NONE, 0);
        BView* child = new BView(BRect(10, 20, 40, 50), "child", c.mode, 0);
        // From here the parent owns the child and deletes it when it goes out of scope.
        parent.AddChild(child);
        parent.ResizeBy(20, 10);
        EXPECT_EQ(child->Frame(), c.expected) << c.name;
        // Shrinking back undoes it exactly.
        parent.ResizeBy(-20, -10);
        EXPECT_EQ(child->Frame(), BRect(10, 20, 40, 50)) << c.name;
    }
}

TEST(ResizingModes, GrandchildrenFollowTheirParentsNewSize)
{
    BView parent(BRect(0, 0, 100, 80), "parent", B_FOLLOW_NONE, 0);
    BView* middle = new BView(BRect(0, 0, 100, 20), "bar", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, 0);
    BView* inner = new BView(BRect(90, 5, 99, 15), "corner", B_FOLLOW_RIGHT | B_FOLLOW_TOP, 0);
    BView* fixed = new BView(BRect(70, 50, 80, 60), "fixed", B_FOLLOW_NONE, 0);
    parent.AddChild(middle);
    parent.AddChild(fixed);
    middle->AddChild(inner);
    // The width grows by 200 and the height stays. The bar stretches from 100 to 300, and that 200
    // is then passed on to the corner view, which moves from 90 to 290 without changing size.
    parent.ResizeTo(300, 80);
    EXPECT_EQ(middle->Frame(), BRect(0, 0, 300, 20));
    EXPECT_EQ(inner->Frame(), BRect(290, 5, 299, 15));
    EXPECT_EQ(fixed->Frame(), BRect(70, 50, 80, 60));
}

TEST(ViewTree, ChildrenParentsAndRemoval)
{
    BView parent(BRect(0, 0, 100, 100), "parent", B_FOLLOW_NONE, 0);
    BView* a = new BView(BRect(0, 0, 10, 10), "a", B_FOLLOW_NONE, 0);
    BView* b = new BView(BRect(0, 0, 10, 10), "b", B_FOLLOW_NONE, 0);
    BView* c = new BView(BRect(0, 0, 10, 10), "c", B_FOLLOW_NONE, 0);
    parent.AddChild(a);
    parent.AddChild(c);
    parent.AddChild(b, c); // before c
    ASSERT_EQ(parent.CountChildren(), 3);
    EXPECT_EQ(parent.ChildAt(0), a);
    EXPECT_EQ(parent.ChildAt(1), b);
    EXPECT_EQ(parent.ChildAt(2), c);
    // An index past the end or below zero gives null.
    EXPECT_EQ(parent.ChildAt(3), nullptr);
    EXPECT_EQ(parent.ChildAt(-1), nullptr);
    EXPECT_EQ(b->Parent(), &parent);
    EXPECT_EQ(parent.FindView("c"), c);

    EXPECT_TRUE(b->RemoveSelf());
    EXPECT_EQ(b->Parent(), nullptr);
    // A view that has no parent any more reports false instead of failing, and so does asking its
    // former parent to remove it.
    EXPECT_FALSE(b->RemoveSelf());
    EXPECT_FALSE(parent.RemoveChild(b));
    EXPECT_EQ(parent.CountChildren(), 2);
    // Removal hands the view back to the caller, who must delete it. The view c is still attached
    // at the end, so the parent deletes it.
    delete b;
    EXPECT_TRUE(parent.RemoveChild(a));
    delete a;
    EXPECT_EQ(parent.ChildAt(0), c);
}

// Resizes its window to a picture size when attached, as the picture windows do.
class SizingView : public BView
{
public:
    SizingView(BRect frame, HookLog* log)
        : BView(frame, "sizing", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), fLog(log)
    {
    }
    void AttachedToWindow() override
    {
        // Logged before the resize, so the entry holds the window's original frame.
        fLog->Add({Name(), "AttachedToWindow", {}, Window() ? Window()->Frame() : BRect()});
        // The view follows all sides, so this call also resizes the view while its own hook is
        // still running.
        Window()->ResizeTo(299, 224);
    }

private:
    // Not owned; the log must outlive the view.
    HookLog* fLog;
};

class WindowGeometryTest : public InterfaceTest
{
};

TEST_F(WindowGeometryTest, AddChildRunsAttachedToWindowAtOnce)
{
    HookLog log;
    BWindow* window = new BWindow(BRect(100, 100, 500, 400), "", B_MODAL_WINDOW_LOOK,
                                  B_MODAL_APP_WINDOW_FEEL, B_NOT_RESIZABLE | B_NOT_ZOOMABLE);
    window->AddChild(new SizingView(window->Bounds(), &log));
    // Before AddChild returned the view saw its window and resized it.
    ASSERT_EQ(log.Views("AttachedToWindow"), std::vector<std::string>{"sizing"});
    EXPECT_EQ(log.Of("AttachedToWindow")[0].rect, BRect(100, 100, 500, 400));
    // ResizeTo takes the distance between edges: 100 + 299 = 399 and 100 + 224 = 324, with the
    // left-top unmoved.
    EXPECT_EQ(window->Frame(), BRect(100, 100, 399, 324));
    EXPECT_EQ(window->ChildAt(0)->Frame(), BRect(0, 0, 299, 224));
    // A view added directly to a window has no parent view, only a window.
    EXPECT_EQ(window->ChildAt(0)->Parent(), nullptr);
    EXPECT_EQ(window->ChildAt(0)->Window(), window);

    // A subtree added later: every view in it is told, parents first, once each.
    BView* outer = new RecordingView(BRect(0, 0, 50, 50), "outer", &log, make_color(0, 0, 0));
    outer->AddChild(new RecordingView(BRect(0, 0, 5, 5), "inner", &log, make_color(0, 0, 0)));
    // Joining a parent that is itself in no window runs no hook, so the count is still one.
    EXPECT_EQ(log.Views("AttachedToWindow").size(), 1u);
    window->AddChild(outer);
    EXPECT_EQ(log.Views("AttachedToWindow"),
              (std::vector<std::string>{"sizing", "outer", "inner"}));
    EXPECT_TRUE(outer->RemoveSelf());
    EXPECT_EQ(outer->Window(), nullptr);
    // Detaching the outer view clears the window of the views inside it too.
    EXPECT_EQ(outer->ChildAt(0)->Window(), nullptr);
    delete outer;
    window->Quit();
}

TEST_F(WindowGeometryTest, ResizeToGivesOneMorePixelAndKeepsTheLeftTop)
{
    BWindow* window = new BWindow(BRect(100, 100, 299, 199), "sized", B_TITLED_WINDOW_LOOK,
                                  B_NORMAL_WINDOW_FEEL, 0);
    BView* back = new BView(window->Bounds(), "back", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
    BView* bar = new BView(BRect(0, 0, 199, 19), "bar", B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP, 0);
    back->AddChild(bar);
    window->AddChild(back);
    // The right edge becomes 100 + 460 = 560 and the bottom 100 + 234 = 334. The change passes
    // from the window to the back view and on to the bar, which follows only the width and keeps
    // its bottom at 19.
    window->ResizeTo(460, 234);
    EXPECT_EQ(window->Frame(), BRect(100, 100, 560, 334));
    EXPECT_EQ(window->Bounds(), BRect(0, 0, 460, 234));
    EXPECT_EQ(back->Frame(), BRect(0, 0, 460, 234));
    EXPECT_EQ(bar->Frame(), BRect(0, 0, 460, 19));
    window->MoveTo(20, 30);
    // Moving keeps the size: 20 + 460 = 480 and 30 + 234 = 264.
    EXPECT_EQ(window->Frame(), BRect(20, 30, 480, 264));

    window->Show();
    RunApp();
    BPrivate::HeadlessWindow info;
    ASSERT_TRUE(BPrivate::FindHeadlessWindow("sized", &info));
    EXPECT_EQ(info.frame, BRect(20, 30, 480, 264));
    // 461 by 235 pixels on screen: the last column and row are the window's, the next are not.
    EXPECT_EQ(Pixel(window, 460, 234), make_color(255, 255, 255));
    EXPECT_EQ(Pixel(window, 461, 0), make_color(0, 0, 0, 0));
    EXPECT_EQ(Pixel(window, 0, 235), make_color(0, 0, 0, 0));
}

} // namespace
