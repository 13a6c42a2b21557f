// The tile view: its shared label layout, its face painter and its drag and drop.
#include "TileView.h"

#include "BoardGeometry.h"
#include "GameMessages.h"

#include <AppDefs.h>
#include <Bitmap.h>
#include <Font.h>
#include <Message.h>
#include <Tile.h>
#include <Window.h>

#include <algorithm>

// One label layout serves every tile view, since only one tile size is in force at a time.
static bool sInit = false;
static float sFontSize = 0;
static float sFontHeight = 0;
static float sFontWidth = 0;
static BPoint sLeftPoint;
static BPoint sTopPoint;
static BPoint sRightPoint;
static BPoint sBottomPoint;

// Sets one of the things the face is drawn from, redrawing the view only when it changes.
template <typename Value> static void ChangeFace(BView* view, Value* field, Value value)
{
    if (*field == value)
        return;
    *field = value;
    view->Invalidate();
}

TileView::TileView(const BPoint& topLeft, uint8 size, const char* name, const int32& resizingMode,
                   const int32& flags)
    : BView(BRect(topLeft.x, topLeft.y, topLeft.x + size, topLeft.y + size), name,
            uint32(resizingMode), uint32(flags)),
      fTile(nullptr)
{
    if (!sInit)
        CalcLayout(size);

    // The font follows the layout in force, which for a later view may be another size's.
    BFont font(be_bold_font);
    font.SetSize(sFontSize);
    SetFont(&font, B_FONT_ALL);
    // Every face covers the whole view, so the platform need not fill it first.
    SetViewColor(B_TRANSPARENT_COLOR);
}

TileView::~TileView() = default;

void TileView::CalcLayout(uint8 size)
{
    sInit = true;

    sFontSize = BoardGeometry::FontSize(size, &size);

    BFont font(be_bold_font);
    font.SetSize(sFontSize);
    font_height height;
    font.GetHeight(&height);
    sFontHeight = height.ascent;
    sFontWidth = font.StringWidth("0");

    const float s = size;
    const float h = sFontHeight;
    const float w = sFontWidth;
    sLeftPoint.Set(s / 4 - w, (s + h) / 2);
    sTopPoint.Set((s - w) / 2, s / 4 + h / 4);
    sRightPoint.Set(s * 0.75f, (s + h) / 2);
    sBottomPoint.Set((s - w) / 2, s * 0.75f + h / 2);
}

void TileView::Draw(BRect update)
{
    (void)update;
    // The face is cheap and small, so it is always painted whole.
    DrawTile(this, Bounds());
    DrawMarks();
}

namespace {

constexpr rgb_color kDimColor = {224, 224, 224, 255};
constexpr rgb_color kTakenColor = {0, 170, 0, 255};
constexpr rgb_color kRefusedColor = {230, 30, 30, 255};
constexpr rgb_color kFrameBlack = {0, 0, 0, 255};
constexpr rgb_color kFrameWhite = {255, 255, 255, 255};
// Dashes of 6 pixels with gaps of 4, counted from the view's own origin so that rings of
// one frame dash alike.
constexpr int kDashPeriod = 10;
constexpr int kDashLength = 6;
// The drop frame lies inside the cursor's two lines, so both can show on one cell.
constexpr float kDropInset = 4;
constexpr float kDropWidth = 3;

// Fills the pixels along one axis from first to last, whole or as dashes; fill gets a span.
template <class Fill> void Strip(int first, int last, bool dashed, const Fill& fill)
{
    if (!dashed) {
        fill(first, last);
        return;
    }
    for (int start = first; start <= last;) {
        const int phase = start % kDashPeriod;
        if (phase >= kDashLength) {
            start += kDashPeriod - phase;
            continue;
        }
        const int end = std::min(last, start + kDashLength - phase - 1);
        fill(start, end);
        start = end + 1;
    }
}

// A rectangular ring width pixels thick just inside rect.
void Ring(BView* view, BRect rect, float width, rgb_color color, bool dashed)
{
    view->SetHighColor(color);
    const int left = int(rect.left), right = int(rect.right);
    const int top = int(rect.top), bottom = int(rect.bottom);
    const int w = int(width);
    Strip(left, right, dashed, [&](int a, int b) {
        view->FillRect(BRect(a, top, b, top + w - 1));
        view->FillRect(BRect(a, bottom - w + 1, b, bottom));
    });
    Strip(top + w, bottom - w, dashed, [&](int a, int b) {
        view->FillRect(BRect(left, a, left + w - 1, b));
        view->FillRect(BRect(right - w + 1, a, right, b));
    });
}

} // namespace

void TileView::DrawMarks()
{
    if (fConcealed)
        return;
    const BRect bounds = Bounds();
    if (fLifted && fTile != nullptr && !fTile->IsEmpty()) {
        SetDrawingMode(B_OP_BLEND);
        SetHighColor(kDimColor);
        FillRect(bounds);
    }
    if (fCarried != nullptr) {
        SetDrawingMode(B_OP_BLEND);
        DrawBitmap(fCarried, BPoint(0, 0));
    }
    SetDrawingMode(B_OP_COPY);
    if (fDropMark != DropMark::kNone) {
        const bool refused = fDropMark == DropMark::kRefused;
        const BRect band = bounds.InsetByCopy(kDropInset, kDropInset);
        // A dark edge inside the band keeps it clear of a triangle of its own colour.
        Ring(this, band, kDropWidth, refused ? kRefusedColor : kTakenColor, refused);
        Ring(this, band.InsetByCopy(kDropWidth, kDropWidth), 1, kFrameBlack, refused);
    }
    if (fCursorShown) {
        Ring(this, bounds, 2, kFrameBlack, false);
        Ring(this, bounds.InsetByCopy(2, 2), 2, kFrameWhite, false);
    }
}

void DrawTile(TileView* view, BRect rect)
{
    static const rgb_color base = {224, 224, 224, 255};
    static const rgb_color shadow = {90, 90, 90, 255};
    static const rgb_color highlight = {255, 255, 255, 255};
    static const rgb_color white = {255, 255, 255, 255};
    // rect starts at 0, 0, so half its size is its middle.
    const BPoint center((rect.right - rect.left) / 2, (rect.bottom - rect.top) / 2);

    Tile* tile = view->GetTile();
    if (tile == nullptr || tile->IsEmpty() || view->IsConcealed()) {
        // base is opaque, so this covers the face whatever mode the last face left behind.
        view->SetHighColor(base);
        view->FillRect(view->Bounds(), B_SOLID_HIGH);
        view->SetDrawingMode(B_OP_COPY);
        // A sunken frame: dark at the left and top, light at the right and bottom.
        view->SetHighColor(shadow);
        view->StrokeLine(rect.LeftTop(), rect.LeftBottom(), B_SOLID_HIGH);
        view->StrokeLine(rect.LeftTop(), BPoint(rect.right - 1, rect.top), B_SOLID_HIGH);
        view->SetHighColor(highlight);
        view->StrokeLine(rect.RightBottom(), rect.RightTop(), B_SOLID_HIGH);
        view->StrokeLine(rect.RightBottom(), BPoint(rect.left + 1, rect.bottom), B_SOLID_HIGH);
        return;
    }

    // The four triangles to the centre cover the face, so no base fill goes under them. Drawn
    // one over the other (left, bottom, right, top) each pixel shows the last one holding its
    // centre; these four hold exactly those pixels, so each is written once. With s the side
    // and x, y from the left-top corner: top y <= x, x + y <= s; right y <= x, x + y > s;
    // bottom y > x, x + y >= s; left y > x, x + y < s. Every corner lies on whole or half
    // pixels, where triangle edges are exact.
    view->SetDrawingMode(B_OP_COPY);
    const float s = rect.right - rect.left;
    const BPoint lt = rect.LeftTop();
    view->SetHighColor(BoardGeometry::FaceColor(tile->left));
    view->FillTriangle(lt + BPoint(0, 1), lt + BPoint(0, s - 1), lt + BPoint(s / 2 - 1, s / 2),
                       B_SOLID_HIGH);
    view->SetHighColor(BoardGeometry::FaceColor(tile->bottom));
    view->FillTriangle(rect.LeftBottom(), lt + BPoint(s - 1, s),
                       lt + BPoint((s - 1) / 2, (s + 1) / 2), B_SOLID_HIGH);
    view->SetHighColor(BoardGeometry::FaceColor(tile->right));
    view->FillTriangle(rect.RightBottom(), lt + BPoint(s, 1), lt + BPoint((s + 1) / 2, (s + 1) / 2),
                       B_SOLID_HIGH);
    view->SetHighColor(BoardGeometry::FaceColor(tile->top));
    view->FillTriangle(rect.LeftTop(), rect.RightTop(), center, B_SOLID_HIGH);

    // A wide dark stroke under a thin white one leaves a bordered white diagonal.
    view->SetHighColor(shadow);
    view->SetPenSize(3);
    view->StrokeLine(rect.LeftTop(), rect.RightBottom(), B_SOLID_HIGH);
    view->StrokeLine(rect.LeftBottom(), rect.RightTop(), B_SOLID_HIGH);
    view->SetHighColor(white);
    view->SetPenSize(1);
    view->StrokeLine(rect.LeftTop(), rect.RightBottom(), B_SOLID_HIGH);
    view->StrokeLine(rect.LeftBottom(), rect.RightTop(), B_SOLID_HIGH);

    view->SetHighColor(shadow);
    view->StrokeLine(rect.LeftTop(), rect.LeftBottom(), B_SOLID_HIGH);
    view->StrokeLine(rect.LeftBottom(), rect.RightBottom(), B_SOLID_HIGH);
    view->StrokeLine(rect.RightTop(), rect.RightBottom(), B_SOLID_HIGH);
    view->StrokeLine(rect.LeftTop(), rect.RightTop(), B_SOLID_HIGH);

    // Blending white and black one pixel inside the outline gives a raised rim.
    view->SetDrawingMode(B_OP_BLEND);
    const BRect inner = rect.InsetByCopy(1, 1);
    view->SetHighColor(rgb_color{255, 255, 255, 255});
    view->StrokeLine(inner.LeftTop(), inner.RightTop(), B_SOLID_HIGH);
    view->StrokeLine(inner.LeftTop(), inner.LeftBottom(), B_SOLID_HIGH);
    view->SetHighColor(rgb_color{0, 0, 0, 255});
    view->StrokeLine(inner.LeftBottom(), inner.RightBottom(), B_SOLID_HIGH);
    view->StrokeLine(inner.RightTop(), inner.RightBottom(), B_SOLID_HIGH);

    view->SetDrawingMode(B_OP_ALPHA);
    const uint8 numbers[4] = {tile->left, tile->top, tile->right, tile->bottom};
    const BPoint points[4] = {sLeftPoint, sTopPoint, sRightPoint, sBottomPoint};
    for (int i = 0; i < 4; i++) {
        // Tile numbers are single digits (they index the colour code above).
        const char label[2] = {char('0' + numbers[i]), '\0'};
        view->SetHighColor(view->NumberColor(numbers[i]));
        view->DrawString(label, points[i]);
    }
}

rgb_color TileView::NumberColor(int number)
{
    return BoardGeometry::NumberColor(uint8(number));
}

void TileView::SetTile(Tile* tile)
{
    fTile = tile;
    Invalidate();
}

Tile* TileView::GetTile() const
{
    return fTile;
}

void TileView::SetConcealed(bool concealed)
{
    ChangeFace(this, &fConcealed, concealed);
}

void TileView::SetDropMark(DropMark mark)
{
    ChangeFace(this, &fDropMark, mark);
}

void TileView::SetCursorShown(bool shown)
{
    ChangeFace(this, &fCursorShown, shown);
}

void TileView::SetLifted(bool lifted)
{
    ChangeFace(this, &fLifted, lifted);
}

void TileView::SetCarried(const BBitmap* picture)
{
    ChangeFace(this, &fCarried, picture);
}

void TileView::MouseDown(BPoint where)
{
    (void)where;
    if (fTile != nullptr && !fTile->IsEmpty() && !fConcealed)
        DoDrag();
}

void TileView::MouseUp(BPoint where)
{
    (void)where;
}

void TileView::MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage)
{
    (void)where;
    // Plain moves leave the frame alone: a keyboard carry may have set it.
    if (dragMessage == nullptr || fJudge == nullptr)
        return;
    if (transit == B_EXITED_VIEW) {
        SetDropMark(DropMark::kNone);
        return;
    }
    if (transit != B_ENTERED_VIEW)
        return;
    void* source = nullptr;
    if (dragMessage->what != B_SIMPLE_DATA || dragMessage->FindPointer("view", &source) != B_OK)
        return;
    SetDropMark(fJudge->Judge(source, this));
}

void TileView::DoDrag()
{
    BBitmap* picture = MakePicture();
    BMessage message(B_SIMPLE_DATA);
    message.AddPointer("view", this);
    // The platform takes the picture and works on its own copy of the message.
    DragMessage(&message, picture, B_OP_BLEND, BPoint(Bounds().Width() / 2, Bounds().Height() / 2),
                nullptr);
}

BBitmap* TileView::MakePicture()
{
    BBitmap* picture = new BBitmap(Bounds(), B_RGB32, true, false);
    // The layout exists already, so this view takes the current label font as it is.
    TileView* pictureView =
        new TileView(BPoint(0, 0), uint8(Bounds().IntegerWidth()), nullptr, 0, 0);
    pictureView->SetTile(GetTile());
    picture->AddChild(pictureView);

    picture->Lock();
    BFont font;
    GetFont(&font);
    pictureView->SetFont(&font, B_FONT_ALL);
    DrawTile(pictureView, Bounds());
    pictureView->Sync();
    picture->Unlock();
    return picture;
}

void TileView::MessageReceived(BMessage* message)
{
    if (!message->WasDropped()) {
        BView::MessageReceived(message);
        return;
    }

    void* source = nullptr;
    if (message->FindPointer("view", &source) != B_OK)
        return;

    // Only a view of this very board counts; the pointer is compared, never followed,
    // until it is known to name one of the board's live tile views.
    BView* parent = Parent();
    if (parent == nullptr)
        return;
    bool onBoard = false;
    for (int32 i = 0; i < parent->CountChildren(); i++) {
        TileView* child = dynamic_cast<TileView*>(parent->ChildAt(i));
        if (child != nullptr && static_cast<void*>(child) == source) {
            onBoard = true;
            break;
        }
    }
    if (!onBoard)
        return;

    if (fTile == nullptr || !fTile->IsEmpty())
        return;
    if (Window() == nullptr)
        return;

    BMessage check(M_CHECK_DROP);
    check.AddPointer("from", source);
    check.AddPointer("to", this);
    Window()->PostMessage(&check);
}
