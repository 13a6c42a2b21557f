// NoteView: its text in the pane's colours.
#include "NoteView.h"

#include <Font.h>

NoteView::NoteView(BRect frame) : BView(frame, "note", B_FOLLOW_LEFT | B_FOLLOW_TOP, B_WILL_DRAW)
{
    SetViewColor(238, 238, 238);
    BFont font(be_plain_font);
    font.SetSize(12);
    SetFont(&font);
}

void NoteView::SetText(const char* text)
{
    fText = text ? text : "";
    Invalidate();
}

void NoteView::Draw(BRect)
{
    font_height height;
    GetFontHeight(&height);
    SetHighColor(150, 30, 30);
    SetDrawingMode(B_OP_OVER);
    DrawString(fText.c_str(), BPoint(0, height.ascent));
}
