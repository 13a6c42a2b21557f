// Drag and drop: one dropped copy of the message at the view under the release, none
// elsewhere, the picture freed either way, and the picture blended above the window without
// touching the window's own pixels.
#include "InterfaceFixture.h"

#include <Bitmap.h>
#include <AppPrivate.h>
#include <Surface.h>
#include <WindowCanvas.h>

#include <atomic>
#include <functional>

namespace {

constexpr rgb_color kSourceColour = make_color(40, 40, 40);
constexpr rgb_color kTargetColour = make_color(200, 180, 100);
constexpr rgb_color kPictureLeft = make_color(250, 0, 20);
constexpr rgb_color kPictureRight = make_color(0, 90, 250);

struct DropLog
{
    std::mutex mutex;
    std::vector<BMessage> drops;
    std::vector<std::string> where; // which view got each
    std::atomic<int> pictureViewsDeleted{0};
    std::atomic<int> sourceUps{0};
    // What the targets heard while the drag was over them, and their drops, in order.
    std::vector<std::string> heard;

    std::vector<BMessage> Drops()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return drops;
    }
    std::vector<std::string> Heard()
    {
        std::lock_guard<std::mutex> lock(mutex);
        return heard;
    }
    void Clear()
    {
        std::lock_guard<std::mutex> lock(mutex);
        drops.clear();
        where.clear();
        heard.clear();
    }
};

// The view inside the drag picture; it paints two halves and reports its deletion.
class PictureView : public BView
{
public:
    PictureView(BRect frame, DropLog* log) : BView(frame, "picture", B_FOLLOW_NONE, 0), fLog(log) {}
    ~PictureView() override { ++fLog->pictureViewsDeleted; }

private:
    DropLog* fLog;
};

// Starts a drag of a 20 by 20 picture, held at its centre, on every press.
class SourceView : public BView
{
public:
    SourceView(BRect frame, DropLog* log)
        : BView(frame, "source", B_FOLLOW_NONE, B_WILL_DRAW), fLog(log)
    {
        SetViewColor(kSourceColour);
    }
    void MouseDown(BPoint) override
    {
        BBitmap* picture = new BBitmap(BRect(0, 0, 19, 19), B_RGB32, true);
        PictureView* view = new PictureView(picture->Bounds(), fLog);
        picture->AddChild(view);
        picture->Lock();
        view->SetHighColor(kPictureLeft);
        view->FillRect(BRect(0, 0, 9, 19));
        view->SetHighColor(kPictureRight);
        view->FillRect(BRect(10, 0, 19, 19));
        view->Sync();
        picture->Unlock();
        BMessage message(B_SIMPLE_DATA);
        message.AddPointer("view", this);
        message.AddInt32("n", 7);
        DragMessage(&message, picture, B_OP_BLEND, BPoint(10, 10));
    }
    void MouseUp(BPoint) override { ++fLog->sourceUps; }

private:
    DropLog* fLog;
};

class TargetView : public BView
{
public:
    TargetView(BRect frame, const char* name, DropLog* log)
        : BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW), fLog(log)
    {
        SetViewColor(kTargetColour);
    }
    void MessageReceived(BMessage* message) override
    {
        if (!message->WasDropped()) {
            BView::MessageReceived(message);
            return;
        }
        std::lock_guard<std::mutex> lock(fLog->mutex);
        fLog->drops.push_back(*message);
        fLog->where.push_back(Name());
        fLog->heard.push_back(std::string(Name()) + " dropped");
    }
    void MouseMoved(BPoint, uint32 transit, const BMessage* dragMessage) override
    {
        if (dragMessage == nullptr)
            return;
        static const char* const kTransits[] = {" entered", " inside", " exited"};
        std::lock_guard<std::mutex> lock(fLog->mutex);
        // Runs of inside are kept as one.
        const std::string event = std::string(Name()) + kTransits[transit % 3];
        if (fLog->heard.empty() || fLog->heard.back() != event)
            fLog->heard.push_back(event);
    }

private:
    DropLog* fLog;
};

// The drawn picture is blended half and half over what lies under it.
uint8 Mean(uint8 a, uint8 b)
{
    return uint8((a + b) / 2);
}

rgb_color Blend(rgb_color a, rgb_color b)
{
    return make_color(Mean(a.red, b.red), Mean(a.green, b.green), Mean(a.blue, b.blue));
}

class DragTest : public InterfaceTest
{
protected:
    void Build()
    {
        fWindow = new BWindow(BRect(100, 100, 399, 199), "drag", B_TITLED_WINDOW_LOOK,
                              B_NORMAL_WINDOW_FEEL, 0);
        fSource = new SourceView(BRect(10, 10, 69, 69), &fLog);
        fWindow->AddChild(fSource);
        fWindow->AddChild(new TargetView(BRect(100, 10, 159, 69), "target", &fLog));
        fOther = new BWindow(BRect(100, 300, 199, 399), "other", B_TITLED_WINDOW_LOOK,
                             B_NORMAL_WINDOW_FEEL, 0);
        fOther->AddChild(new TargetView(fOther->Bounds(), "elsewhere", &fLog));
        fOther->Show();
        fWindow->Show();
        RunApp();
    }
    // Presses on the source and brings the picture over the target: the pointer at window
    // pixel 130, 40, where picture pixel 10, 10 lies, its left column 120.
    void PickUpOverTarget()
    {
        BPrivate::InjectMouseDown(BPoint(130, 140));
        BPrivate::InjectMouseMove(BPoint(230, 140), 1);
        Idle();
    }
    // What the display shows of the window at x, y.
    rgb_color Shown(int x, int y) const
    {
        rgb_color c = BPrivate::ReadPixel(fWindow->WindowId(), x, y);
        return make_color(c.red, c.green, c.blue);
    }
    // Moves the carried picture to 240, 160, clear of the target, and drops it there: under
    // the picture's old place the view shows under again, and once dropped nothing of the
    // picture stays.
    void MoveAwayAndDrop(rgb_color under)
    {
        BPrivate::InjectMouseMove(BPoint(240, 160), 1);
        Idle();
        EXPECT_EQ(Shown(121, 31), under);
        EXPECT_EQ(Shown(140, 60), Blend(kPictureRight, under));
        BPrivate::InjectMouseUp(BPoint(240, 160));
        Idle();
        EXPECT_EQ(Shown(140, 60), under);
    }
    // Presses on the source, moves to to, and releases there.
    void Drag(BPoint to)
    {
        BPrivate::InjectMouseDown(BPoint(130, 140));
        BPrivate::InjectMouseMove(BPoint(135, 142), 1);
        BPrivate::InjectMouseMove(to, 1);
        Idle();
        BPrivate::InjectMouseUp(to);
        Idle();
    }

    DropLog fLog;
    BWindow* fWindow = nullptr;
    BWindow* fOther = nullptr;
    SourceView* fSource = nullptr;
};

TEST_F(DragTest, ADropDeliversOneMarkedCopyToTheViewUnderThePointer)
{
    Build();
    struct Case
    {
        BPoint to;
        const char* view;
    };
    const Case cases[] = {{BPoint(230, 140), "target"}, {BPoint(150, 350), "elsewhere"}};
    int picturesFreed = 0;
    for (const Case& c : cases) {
        fLog.Clear();
        Drag(c.to);
        std::vector<BMessage> drops = fLog.Drops();
        ASSERT_EQ(drops.size(), 1u) << c.view;
        EXPECT_EQ(fLog.where[0], c.view);
        EXPECT_EQ(drops[0].what, uint32(B_SIMPLE_DATA));
        EXPECT_TRUE(drops[0].WasDropped());
        EXPECT_EQ(drops[0].DropPoint(), c.to);
        void* source = nullptr;
        EXPECT_EQ(drops[0].FindPointer("view", &source), B_OK);
        EXPECT_EQ(source, fSource);
        int32 n = 0;
        EXPECT_EQ(drops[0].FindInt32("n", &n), B_OK);
        EXPECT_EQ(n, 7);
        EXPECT_EQ(fLog.pictureViewsDeleted.load(), ++picturesFreed) << c.view;
    }
    // The view under the pointer heard the drag come, stay and leave, the leaving before its
    // drop; views of another window hear only the drop.
    fLog.Clear();
    BPrivate::InjectMouseDown(BPoint(130, 140));
    BPrivate::InjectMouseMove(BPoint(230, 140), 1);
    BPrivate::InjectMouseMove(BPoint(232, 141), 1);
    BPrivate::InjectMouseMove(BPoint(300, 140), 1); // beside the views
    BPrivate::InjectMouseMove(BPoint(231, 142), 1);
    BPrivate::InjectMouseUp(BPoint(231, 142));
    Idle();
    const std::vector<std::string> heard = {"target entered", "target inside", "target exited",
                                            "target entered", "target exited", "target dropped"};
    EXPECT_EQ(fLog.Heard(), heard);
    // The release belonged to the drop, not to the pressed view.
    EXPECT_EQ(fLog.sourceUps.load(), 0);
}

TEST_F(DragTest, AReleaseOutsideEveryWindowDeliversNothingAndFreesThePicture)
{
    Build();
    Drag(BPoint(900, 700));
    EXPECT_TRUE(fLog.Drops().empty());
    EXPECT_EQ(fLog.pictureViewsDeleted.load(), 1);
    // A drop on the window's bare background reaches no view either.
    Drag(BPoint(105, 190));
    EXPECT_TRUE(fLog.Drops().empty());
    EXPECT_EQ(fLog.pictureViewsDeleted.load(), 2);
}

TEST_F(DragTest, ThePictureIsBlendedAboveTheWindowHeldAtTheGrabPoint)
{
    Build();
    PickUpOverTarget();
    EXPECT_EQ(Shown(130, 40), Blend(kPictureRight, kTargetColour));
    EXPECT_EQ(Shown(129, 40), Blend(kPictureLeft, kTargetColour));
    EXPECT_EQ(Shown(120, 30), Blend(kPictureLeft, kTargetColour));
    EXPECT_EQ(Shown(139, 49), Blend(kPictureRight, kTargetColour));
    EXPECT_EQ(Shown(119, 40), kTargetColour);
    EXPECT_EQ(Shown(140, 40), kTargetColour);
    EXPECT_EQ(Shown(130, 50), kTargetColour);

    // The window's own pixels under the picture, as the window sees them when it draws, are
    // untouched.
    ASSERT_TRUE(fWindow->Lock());
    fWindow->Canvas()->LockTarget();
    render::Color backing = fWindow->Canvas()->Target().PixelAt(130, 40);
    fWindow->Canvas()->UnlockTarget();
    fWindow->Unlock();
    EXPECT_EQ(make_color(backing.red, backing.green, backing.blue), kTargetColour);

    // One more step moves the picture: the old place shows the view again.
    MoveAwayAndDrop(kTargetColour);
}

// A drag called off before the release: the picture goes at once, and the release over the
// target drops nothing. The source view leaving the window comes last, as it takes the
// source away.
TEST_F(DragTest, ADragCalledOffTakesItsPictureAwayAndDropsNothing)
{
    Build();
    const int32 id = fWindow->WindowId();
    auto rgb = [&](int x, int y) {
        rgb_color c = BPrivate::ReadPixel(id, x, y);
        return make_color(c.red, c.green, c.blue);
    };
    struct Case
    {
        const char* what;
        std::function<void()> callOff;
        bool told; // whether the view under the pointer hears that the drag left it
    };
    const Case cases[] = {
        {"Escape", [] { BPrivate::InjectKeyDown("\x1b", 0x01); }, true},
        // What a menu does when it opens.
        {"another window takes the input grab", [this] { BPrivate::SetInputGrab(fOther); }, true},
        {"a modal window opens",
         [] {
             BWindow* modal = new BWindow(BRect(600, 500, 650, 550), "modal", B_MODAL_WINDOW_LOOK,
                                          B_MODAL_APP_WINDOW_FEEL, 0);
             modal->Show();
         },
         true},
        {"the source view leaves the window",
         [this] {
             ASSERT_TRUE(fWindow->Lock());
             fSource->RemoveSelf();
             delete fSource;
             fWindow->Unlock();
         },
         false},
    };
    int picturesFreed = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BPrivate::InjectMouseDown(BPoint(130, 140));
        BPrivate::InjectMouseMove(BPoint(230, 140), 1);
        Idle();
        ASSERT_EQ(rgb(130, 40), Blend(kPictureRight, kTargetColour)) << "no picture to call off";
        fLog.Clear();
        c.callOff();
        Idle();
        EXPECT_EQ(fLog.Heard(),
                  c.told ? std::vector<std::string>{"target exited"} : std::vector<std::string>{});
        EXPECT_EQ(rgb(130, 40), kTargetColour);
        EXPECT_EQ(fLog.pictureViewsDeleted.load(), ++picturesFreed);

        BPrivate::InjectMouseMove(BPoint(232, 142), 1);
        BPrivate::InjectMouseUp(BPoint(232, 142));
        Idle();
        EXPECT_TRUE(fLog.Drops().empty());
        EXPECT_EQ(rgb(132, 42), kTargetColour);
        // Whatever holds the input now lets it go, so the next case starts as a player would.
        BPrivate::ClearInputGrab();
        for (const BPrivate::HeadlessWindow& w : BPrivate::HeadlessWindows()) {
            if (w.modal)
                w.looper->PostMessage(B_QUIT_REQUESTED);
        }
        Idle();
    }
}

TEST_F(DragTest, TheWindowDrawsBeneathThePictureAndShowsThroughWhenItGoes)
{
    Build();
    PickUpOverTarget();
    // The view under the picture changes while the picture lies over it.
    constexpr rgb_color kNewColour = make_color(10, 200, 60);
    ASSERT_TRUE(fWindow->Lock());
    BView* target = fWindow->FindView("target");
    target->SetViewColor(kNewColour);
    target->Invalidate();
    fWindow->Unlock();
    Idle();
    EXPECT_EQ(Shown(130, 40), Blend(kPictureRight, kNewColour));
    EXPECT_EQ(Shown(129, 40), Blend(kPictureLeft, kNewColour));
    EXPECT_EQ(Shown(140, 40), kNewColour);

    // Moved and then gone: where it lay shows the view's new pixels, never the old ones.
    MoveAwayAndDrop(kNewColour);
    EXPECT_EQ(Shown(130, 40), kNewColour);
}

} // namespace
