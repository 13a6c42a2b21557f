// BView: a rectangle of a window (or of a bitmap) that draws itself and takes input.
#pragma once

#include <Font.h>
#include <GraphicsDefs.h>
#include <Handler.h>
#include <InterfaceDefs.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <memory>
#include <vector>

class BBitmap;
class BMessage;
class BWindow;
namespace render {
class Painter;
}
namespace BPrivate {
class ScaledPicture;
class ViewHost;
class WindowCanvas;
class BitmapHost;
class DragSession;
} // namespace BPrivate

// A view's frame is in its parent's coordinates; its bounds always start at 0, 0, so a view
// whose frame runs from 10 to 70 has bounds 0 to 60 and is 61 pixels wide. Views are changed
// with their window locked (or before the window is shown). A view owns its children:
// deleting it deletes them.
//
// Drawing calls work at any time while the view is attached: inside Draw they are clipped to
// the part being updated, elsewhere to the view's visible area (and a window shows the result
// with its next update). Before Draw the platform fills the update with the view colour
// (unless it is B_TRANSPARENT_COLOR) and the view bitmap, if one is set. Draw is called only
// for views made with the flag B_WILL_DRAW; the others just show their colour or bitmap.
class BView : public BHandler
{
public:
    BView(BRect frame, const char* name, uint32 resizingMode, uint32 flags);
    // Detaches the view if it is still attached, then deletes its children.
    virtual ~BView();

    // ---- The view tree. ----
    // Adds child (which must have no parent) after before's place, or at the end. When this
    // view is in a window, child's AttachedToWindow runs before AddChild returns.
    void AddChild(BView* child, BView* before = nullptr);
    // False when child is not a child of this view. Runs DetachedFromWindow when attached.
    bool RemoveChild(BView* child);
    bool RemoveSelf();
    int32 CountChildren() const { return int32(fChildren.size()); }
    // Null outside 0 .. CountChildren() - 1.
    BView* ChildAt(int32 index) const;
    // Null for a view added to the window (or bitmap) itself.
    BView* Parent() const;
    // Null when not in a window (views in a bitmap have none).
    BWindow* Window() const;
    // This view or a descendant with that name; null when none.
    BView* FindView(const char* name) const;

    // ---- Geometry. ----
    BRect Bounds() const;
    BRect Frame() const { return fFrame; }
    void MoveTo(BPoint leftTop);
    void MoveTo(float x, float y) { MoveTo(BPoint(x, y)); }
    void MoveBy(float dx, float dy);
    // BRect convention: width + 1 by height + 1 pixels. The children follow their modes.
    void ResizeTo(float width, float height);
    void ResizeBy(float dw, float dh);
    uint32 ResizingMode() const { return fResizingMode; }
    void SetResizingMode(uint32 mode) { fResizingMode = mode; }
    uint32 Flags() const { return fFlags; }
    void SetFlags(uint32 flags) { fFlags = flags; }
    void Hide();
    void Show();
    bool IsHidden() const;

    // Screen conversions need a window; without one they convert to the bitmap's or the
    // top-level coordinates.
    BPoint ConvertToScreen(BPoint point) const;
    void ConvertToScreen(BPoint* point) const { *point = ConvertToScreen(*point); }
    BRect ConvertToScreen(BRect rect) const;
    void ConvertToScreen(BRect* rect) const { *rect = ConvertToScreen(*rect); }
    BPoint ConvertFromScreen(BPoint point) const;
    void ConvertFromScreen(BPoint* point) const { *point = ConvertFromScreen(*point); }
    BRect ConvertFromScreen(BRect rect) const;
    void ConvertFromScreen(BRect* rect) const { *rect = ConvertFromScreen(*rect); }
    BPoint ConvertToParent(BPoint point) const { return point + fFrame.LeftTop(); }
    void ConvertToParent(BPoint* point) const { *point = ConvertToParent(*point); }
    BRect ConvertToParent(BRect rect) const;
    void ConvertToParent(BRect* rect) const { *rect = ConvertToParent(*rect); }
    BPoint ConvertFromParent(BPoint point) const { return point - fFrame.LeftTop(); }
    void ConvertFromParent(BPoint* point) const { *point = ConvertFromParent(*point); }
    BRect ConvertFromParent(BRect rect) const;
    void ConvertFromParent(BRect* rect) const { *rect = ConvertFromParent(*rect); }

    // ---- Updating. ----
    // Asks for a later Draw of this view (of the rect, in view coordinates).
    void Invalidate();
    void Invalidate(BRect rect);
    void SetViewColor(rgb_color color);
    void SetViewColor(uint8 r, uint8 g, uint8 b, uint8 a = 255)
    {
        SetViewColor(make_color(r, g, b, a));
    }
    rgb_color ViewColor() const { return fViewColor; }
    // Keeps a copy of bitmap. followFlags places it (B_FOLLOW_LEFT | B_FOLLOW_TOP: at the
    // left-top; B_FOLLOW_RIGHT, B_FOLLOW_BOTTOM and the centres likewise); options
    // B_TILE_BITMAP repeats it across and down from there, B_TILE_BITMAP_X or _Y in one
    // direction. The view colour fills what the bitmap leaves. Null clears it.
    void SetViewBitmap(const BBitmap* bitmap, uint32 followFlags = B_FOLLOW_TOP | B_FOLLOW_LEFT,
                       uint32 options = B_TILE_BITMAP);
    void ClearViewBitmap();
    // The view's own copy of its view bitmap, or null (our addition, for looking at it).
    const BBitmap* ViewBitmap() const { return fViewBitmap.get(); }

    // ---- Hooks. ----
    virtual void Draw(BRect updateRect);
    virtual void MouseDown(BPoint where);
    virtual void MouseUp(BPoint where);
    // transit: B_ENTERED_VIEW, B_INSIDE_VIEW, B_EXITED_VIEW; dragMessage during a drag.
    // During a drag the view under the pointer hears entered, inside and exited with the
    // drag's message; exited also when the drag ends (dropped or called off) over it, before
    // a dropped message arrives. A drag that ends because its source view left tells no one.
    virtual void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage);
    virtual void AttachedToWindow();
    virtual void AllAttached();
    virtual void DetachedFromWindow();
    virtual void AllDetached();
    virtual void KeyDown(const char* bytes, int32 numBytes);
    virtual void KeyUp(const char* bytes, int32 numBytes);
    // Only for views with B_FRAME_EVENTS.
    virtual void FrameMoved(BPoint newLeftTop);
    virtual void FrameResized(float width, float height);
    virtual void MakeFocus(bool focus = true);
    bool IsFocus() const;
    void MessageReceived(BMessage* message) override;

    // ---- Drawing state. ----
    void SetHighColor(rgb_color color) { fHighColor = color; }
    void SetHighColor(uint8 r, uint8 g, uint8 b, uint8 a = 255)
    {
        fHighColor = make_color(r, g, b, a);
    }
    rgb_color HighColor() const { return fHighColor; }
    void SetLowColor(rgb_color color) { fLowColor = color; }
    void SetLowColor(uint8 r, uint8 g, uint8 b, uint8 a = 255)
    {
        fLowColor = make_color(r, g, b, a);
    }
    rgb_color LowColor() const { return fLowColor; }
    void SetPenSize(float size) { fPenSize = size; }
    float PenSize() const { return fPenSize; }
    void SetDrawingMode(drawing_mode mode) { fDrawingMode = mode; }
    drawing_mode DrawingMode() const { return fDrawingMode; }
    void MovePenTo(BPoint point) { fPenLocation = point; }
    void MovePenTo(float x, float y) { fPenLocation = BPoint(x, y); }
    BPoint PenLocation() const { return fPenLocation; }
    void SetFont(const BFont* font, uint32 mask = B_FONT_ALL);
    void GetFont(BFont* font) const;
    void SetFontSize(float size) { fFont.SetSize(size); }
    void GetFontHeight(font_height* height) const { fFont.GetHeight(height); }
    float StringWidth(const char* utf8) const { return fFont.StringWidth(utf8); }
    float StringWidth(const char* utf8, int32 length) const
    {
        return fFont.StringWidth(utf8, length);
    }

    // ---- Drawing. ----
    // Patterns other than B_SOLID_HIGH are drawn as solid high colour.
    void FillRect(BRect rect, pattern p = B_SOLID_HIGH);
    void StrokeRect(BRect rect, pattern p = B_SOLID_HIGH);
    void FillEllipse(BRect rect, pattern p = B_SOLID_HIGH);
    void FillTriangle(BPoint a, BPoint b, BPoint c, pattern p = B_SOLID_HIGH);
    // From the pen location; the pen moves to the end.
    void StrokeLine(BPoint to, pattern p = B_SOLID_HIGH);
    void StrokeLine(BPoint from, BPoint to, pattern p = B_SOLID_HIGH);
    // At the start of the baseline; the pen moves to the end of the text.
    void DrawString(const char* utf8, BPoint baseline);
    void DrawString(const char* utf8, int32 length, BPoint baseline);
    void DrawString(const char* utf8);
    // The bitmap's left-top pixel at where (default: the pen location, here 0, 0).
    void DrawBitmap(const BBitmap* bitmap);
    void DrawBitmap(const BBitmap* bitmap, BPoint where);
    // The part src of the bitmap scaled (nearest pixel) into dst.
    void DrawBitmap(const BBitmap* bitmap, BRect src, BRect dst);
    void DrawBitmap(const BBitmap* bitmap, BRect dst);
    // Drawing is done when the call returns; a window presents what was drawn outside an
    // update.
    void Sync();
    void Flush() { Sync(); }

    // ---- Input. ----
    // The pointer's last known position in this view's coordinates and the buttons held.
    void GetMouse(BPoint* location, uint32* buttons, bool checkMessageQueue = true);
    // Starts a drag while a mouse button is held. The platform copies message and takes
    // bitmap (deleting it, and the views in it, when the drag ends); the bitmap follows the
    // pointer, held at grabPoint (bitmap coordinates), drawn in mode above the windows. On
    // release over a view of one of the application's windows, that view's MessageReceived
    // gets the copy with WasDropped() true; elsewhere nothing is delivered. replyTo is
    // accepted for the old signature and not used.
    void DragMessage(BMessage* message, BBitmap* bitmap, drawing_mode mode, BPoint grabPoint,
                     BHandler* replyTo = nullptr);
    void DragMessage(BMessage* message, BBitmap* bitmap, BPoint grabPoint,
                     BHandler* replyTo = nullptr)
    {
        DragMessage(message, bitmap, B_OP_COPY, grabPoint, replyTo);
    }

private:
    friend class BWindow;
    friend class BPrivate::ViewHost;
    friend class BPrivate::WindowCanvas;
    friend class BPrivate::BitmapHost;
    friend class BPrivate::DragSession;

    // Platform use (menus): the view its window was given with BPrivate::SetKeyMenuView
    // sees each B_KEY_DOWN before the focus view; true means it used the key.
    virtual bool HandleMenuKey(BMessage* keyDown);

    // Makes a top-level view for a window or a bitmap.
    struct RootTag
    {
    };
    BView(RootTag, BRect bounds, BPrivate::ViewHost* host);

    void AttachTree(BPrivate::ViewHost* host, bool notify);
    void DetachTree(bool notify);
    void CallAttached();
    void CallAllAttached();
    void CallDetached();
    void ParentResized(float dw, float dh);
    void SetFrame(BRect frame);
    // Offset of the view's left-top in its host's pixels.
    BPoint HostOffset() const;
    // The part of the view its ancestors let show, in host pixels (may be empty).
    BRect VisibleHostRect() const;
    bool IsRoot() const { return fIsRoot; }
    // The deepest shown view (this or a descendant) that holds point (this view's
    // coordinates); null when the point is outside.
    BView* ViewAt(BPoint point);

    template <class Body> void Paint(const Body& draw);

    BRect fFrame;
    uint32 fResizingMode;
    uint32 fFlags;
    BView* fParent = nullptr;
    std::vector<BView*> fChildren;
    BPrivate::ViewHost* fHost = nullptr;
    bool fIsRoot = false;
    bool fHidden = false;

    rgb_color fViewColor = make_color(255, 255, 255);
    // At the display's scale (device pixels), made when set.
    std::unique_ptr<BBitmap> fViewBitmap;
    // The last bitmap drawn with DrawBitmap, at the host's scale when that is above 1.
    std::unique_ptr<BPrivate::ScaledPicture> fScaledPicture;
    uint32 fViewBitmapFollow = 0;
    uint32 fViewBitmapOptions = 0;

    rgb_color fHighColor = make_color(0, 0, 0);
    rgb_color fLowColor = make_color(255, 255, 255);
    float fPenSize = 1;
    drawing_mode fDrawingMode = B_OP_COPY;
    BPoint fPenLocation;
    BFont fFont;
};
