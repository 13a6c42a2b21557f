// WindowCanvas: a window's backing buffer, its invalid region and the update that redraws it.
#pragma once

#include <ClipRegion.h>
#include <DeferredFill.h>
#include <Rect.h>
#include <Surface.h>
#include <SupportDefs.h>
#include <ViewHost.h>

#include <Painter.h>

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

class BView;
class BWindow;

namespace BPrivate {

struct SharedFrame;

// An update draws, parents before children, every view whose visible part meets the invalid
// region: the platform fills that part with the view colour and the view bitmap, then calls
// Draw with the painter clipped to it. A view's part leaves out its children's frames, so a
// child that alone is invalid is all that is drawn. The finished frame goes to the display
// with one present of the dirty rectangle. The buffer is shared with the display and held while
// drawn into: where the display lends its own pixels the window draws straight into them and
// has none of its own; elsewhere the display composes from the window's, made when it is first
// drawn.
class WindowCanvas : public ViewHost
{
public:
    WindowCanvas(BWindow* window, BRect bounds);
    ~WindowCanvas() override;

    BView* Root() const { return fRoot.get(); }
    // BRect convention; the whole window becomes invalid.
    void Resize(float width, float height);
    void InvalidateAll();
    bool NeedsUpdate() const { return !fInvalid.IsEmpty() || !fDrawn.IsEmpty(); }
    // Draws what is invalid and presents it with what was drawn outside updates.
    void Update();
    // Presents what was drawn outside updates, without drawing anything.
    void Flush();
    // Deletes every view, running DetachedFromWindow.
    void DeleteViews();

    render::Surface Target() override;
    BWindow* HostWindow() override { return fWindow; }
    void Invalidate(const render::IntRect& area) override;
    const ClipRegion* UpdateClip(const BView* view) override;
    render::DeferredFill* HeldFill(const BView* view) override;
    render::Painter* UpdatePainter(const BView* view) override;
    void LockTarget() override;
    void UnlockTarget() override;
    void Drew(const render::IntRect& area) override;
    void ViewDetached(BView* view) override;
    int Scale() const override { return fScale; }

private:
    void DrawView(BView* view, const render::IntRect& parentVisible, BPoint offset);
    void PaintBackground(BView* view, const ClipRegion& clip, BPoint offset);
    // The pixels of visible that view's shown children leave to it.
    ClipRegion OwnPart(const BView* view, const render::IntRect& visible, BPoint offset);
    // Hands area of frame (its size, taken with the buffer held) to the display.
    void Present(const render::Surface& frame, const render::IntRect& area);
    // Shares the buffer with the current display if it is not yet; false without one.
    bool ShareFrame();
    // With the buffer held: whether there are pixels to draw into at the window's size,
    // making them if the display lends none. Lost or new pixels make the whole window invalid.
    bool TakePixels();

    BWindow* fWindow;
    // Device pixels per unit, the display's when the window was made.
    const int fScale;
    std::unique_ptr<BView> fRoot;
    std::shared_ptr<SharedFrame> fFrame;
    // The display and window id fFrame was last shared with.
    const void* fSharedWith = nullptr;
    int32 fSharedId = 0;
    // The window's size in device pixels; the buffer has it once made.
    int fWidth = 0;
    int fHeight = 0;
    ClipRegion fInvalid;
    render::IntRect fDrawn;
    // During an update: what is being redrawn, and the view now in its Draw.
    ClipRegion fDirty;
    const BView* fDrawing = nullptr;
    ClipRegion fClip;
    // OwnPart of views with many children (a board's background has a hundred), kept while
    // their place and their children's stay the same: comparing the rectangles costs far
    // less than cutting them out again on every update.
    struct CutOut
    {
        render::IntRect visible;
        std::vector<render::IntRect> children;
        ClipRegion part;
    };
    std::unordered_map<const BView*, CutOut> fCutOuts;
    // The view colour under the view now in its Draw, while it is all of its background:
    // written only if the Draw does not begin by covering it (a tile view does).
    render::DeferredFill fHeldFill;
    // The painter of the view now in its Draw (see UpdatePainter).
    std::optional<render::Painter> fPainter;
    bool fUpdating = false;
    bool fClosing = false;
};

} // namespace BPrivate
