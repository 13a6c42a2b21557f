// The demo's views: drawing in each mode, a tile face, and dragging it between cells.
#include "DemoViews.h"

#include <AppDefs.h>
#include <BoardGeometry.h>
#include <Bitmap.h>
#include <Font.h>
#include <Message.h>
#include <Window.h>

#include <cstdio>

// Draws a tile face, a sample panel for a drawing mode, and cells whose tile can be dragged. A
// full cell and its drag picture both go through DrawDemoTile, so they show the same face. A press
// sends out the cell's own pointer; the cell receiving the drop looks it up among its siblings,
// then empties the source and fills itself through SetFull. That lookup needs the cells to be
// direct children of the window's first view.
void DrawDemoTile(BView* view, BRect r, const int digits[4])
{
    BPoint c(r.Width() / 2, r.Height() / 2);
    view->SetHighColor(224, 224, 224);
    view->FillRect(view->Bounds());
    // The labels below leave the view in alpha mode, where faces 6 and 7, with alpha 0, would not
    // show.
    view->SetDrawingMode(B_OP_COPY);
    // Digits run left, top, right, bottom, though the painting order differs: {2, 5, 9, 6} gives
    // red left, green top, white right and blue bottom.
    view->SetHighColor(BoardGeometry::FaceColor(uint8(digits[0])));
    view->FillTriangle(r.LeftTop(), r.LeftBottom(), c);
    view->SetHighColor(BoardGeometry::FaceColor(uint8(digits[3])));
    view->FillTriangle(r.LeftBottom(), r.RightBottom(), c);
    view->SetHighColor(BoardGeometry::FaceColor(uint8(digits[2])));
    view->FillTriangle(r.RightBottom(), r.RightTop(), c);
    view->SetHighColor(BoardGeometry::FaceColor(uint8(digits[1])));
    view->FillTriangle(r.LeftTop(), r.RightTop(), c);
    view->SetHighColor(90, 90, 90);
    view->SetPenSize(3);
    view->StrokeLine(r.LeftTop(), r.RightBottom());
    view->StrokeLine(r.LeftBottom(), r.RightTop());
    view->SetHighColor(255, 255, 255);
    view->SetPenSize(1);
    view->StrokeLine(r.LeftTop(), r.RightBottom());
    view->StrokeLine(r.LeftBottom(), r.RightTop());
    view->SetHighColor(90, 90, 90);
    view->StrokeLine(r.LeftTop(), r.LeftBottom());
    view->StrokeLine(r.LeftBottom(), r.RightBottom());
    view->StrokeLine(r.RightTop(), r.RightBottom());
    view->StrokeLine(r.LeftTop(), r.RightTop());
    // Blending averages with the triangle beneath, so the rim keeps its hue: black over green 0,
    // 208, 0 gives about 0, 104, 0.
    view->SetDrawingMode(B_OP_BLEND);
    BRect i = r.InsetByCopy(1, 1);
    view->SetHighColor(255, 255, 255);
    view->StrokeLine(i.LeftTop(), i.RightTop());
    view->StrokeLine(i.LeftTop(), i.LeftBottom());
    view->SetHighColor(0, 0, 0);
    view->StrokeLine(i.LeftBottom(), i.RightBottom());
    view->StrokeLine(i.RightTop(), i.RightBottom());

    view->SetDrawingMode(B_OP_ALPHA);
    font_height height;
    view->GetFontHeight(&height);
    float s = r.Width();
    float w = view->StringWidth("0");
    float h = height.ascent;
    // Each point is the left end of a baseline. With s 100, w 14 and h 20 they are (11, 60), (43,
    // 30), (75, 60) and (43, 85).
    const BPoint places[4] = {BPoint(s / 4 - w, (s + h) / 2), BPoint((s - w) / 2, s / 4 + h / 4),
                              BPoint(s * 0.75f, (s + h) / 2),
                              BPoint((s - w) / 2, s * 0.75f + h / 2)};
    for (int k = 0; k < 4; ++k) {
        char text[2] = {char('0' + digits[k]), 0};
        view->SetHighColor(BoardGeometry::NumberColor(uint8(digits[k])));
        view->DrawString(text, places[k]);
    }
}

// Draw reads the label through the stored pointer, so the string must outlive the view.
ModeView::ModeView(BRect frame, drawing_mode mode, const char* label)
    : BView(frame, label, B_FOLLOW_NONE, B_WILL_DRAW), fMode(mode), fLabel(label)
{
    SetViewColor(255, 255, 255);
    BFont font(be_bold_font);
    font.SetSize(18);
    SetFont(&font);
}

void ModeView::Draw(BRect)
{
    BRect bounds = Bounds();
    // Stripes underneath, so that blending shows what it mixes with.
    SetDrawingMode(B_OP_COPY);
    for (float x = 0; x <= bounds.right; x += 20) {
        // Compares the stripe's number with its even part: at x 40 both are 2, so light; at 60
        // they are 3 and 2, so dark.
        SetHighColor(x / 20 == float(int(x / 40) * 2) ? make_color(230, 230, 230)
                                                      : make_color(60, 60, 120));
        FillRect(BRect(x, 0, x + 9, bounds.bottom));
    }
    SetDrawingMode(fMode);
    SetHighColor(220, 30, 30, 160);
    FillRect(BRect(10, 10, 70, 50));
    SetHighColor(30, 160, 30, 160);
    FillTriangle(BPoint(80, 10), BPoint(140, 50), BPoint(80, 50));
    SetHighColor(20, 20, 200, 160);
    SetPenSize(1);
    StrokeLine(BPoint(10, 62), BPoint(140, 78));
    SetPenSize(3);
    StrokeLine(BPoint(10, 90), BPoint(140, 106));
    SetPenSize(1);
    SetHighColor(0, 0, 0, 160);
    DrawString(fLabel, BPoint(10, 140));
}

TileCell::TileCell(BRect frame, const char* name, bool full)
    : BView(frame, name, B_FOLLOW_NONE, B_WILL_DRAW), fFull(full)
{
    BFont font(be_bold_font);
    font.SetSize(24);
    SetFont(&font);
}

void TileCell::SetFull(bool full)
{
    fFull = full;
    Invalidate();
}

void TileCell::Draw(BRect)
{
    static const int kDigits[4] = {2, 5, 9, 6};
    BRect r = Bounds();
    if (fFull) {
        DrawDemoTile(this, r, kDigits);
        return;
    }
    SetDrawingMode(B_OP_COPY);
    SetHighColor(224, 224, 224);
    FillRect(r);
    // Dark left and top with light right and bottom make the cell look sunken. The shortened lines
    // leave the top-right corner white and the bottom-left one grey.
    SetHighColor(90, 90, 90);
    StrokeLine(r.LeftTop(), r.LeftBottom());
    StrokeLine(r.LeftTop(), BPoint(r.right - 1, r.top));
    SetHighColor(255, 255, 255);
    StrokeLine(r.RightBottom(), r.RightTop());
    StrokeLine(r.RightBottom(), BPoint(r.left + 1, r.bottom));
}

void TileCell::MouseDown(BPoint)
{
    if (!fFull)
        return;
    static const int kDigits[4] = {2, 5, 9, 6};
    BBitmap* picture = new BBitmap(Bounds(), B_RGB32, true);
    BView* face = new BView(Bounds(), nullptr, 0, 0);
    picture->AddChild(face);
    picture->Lock();
    // The new view does not take over this cell's font, and the label positions depend on it.
    BFont font;
    GetFont(&font);
    face->SetFont(&font, B_FONT_ALL);
    DrawDemoTile(face, Bounds(), kDigits);
    // Drawing calls are buffered; Sync waits until they have reached the bitmap, before it is
    // unlocked and dragged.
    face->Sync();
    picture->Unlock();
    BMessage message(B_SIMPLE_DATA);
    message.AddPointer("view", this);
    // DragMessage takes over the bitmap, so it is not deleted here. The offset puts the tile's
    // centre under the pointer wherever the cell was pressed.
    DragMessage(&message, picture, B_OP_BLEND, BPoint(Bounds().Width() / 2, Bounds().Height() / 2));
}

void TileCell::MessageReceived(BMessage* message)
{
    if (!message->WasDropped()) {
        BView::MessageReceived(message);
        return;
    }
    void* pointer = nullptr;
    if (message->FindPointer("view", &pointer) != B_OK || fFull || !Window())
        return;
    // Only a cell of this window may hand its tile over.
    for (int32 i = 0; BView* child = Window()->ChildAt(0)->ChildAt(i); ++i) {
        // The dropped pointer is only compared until it matches a live sibling. The cast relies on
        // MouseDown having stored a TileCell there, as other kinds of view may be siblings too.
        if (child == pointer && child != this) {
            TileCell* source = static_cast<TileCell*>(child);
            // The source may have lost its tile since the press; without this check a second tile
            // would appear.
            if (!source->IsFull())
                return;
            source->SetFull(false);
            SetFull(true);
            std::printf("moved the tile from %s to %s\n", source->Name(), Name());
            std::fflush(stdout);
            return;
        }
    }
}
