// NoteView: its text in the pane's colours.
#include "NoteView.h"

#include <AlertPane.h>
#include <Font.h>

#include <cmath>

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
    // Wrapped as alerts wrap their text: a translation may be longer than the view is wide.
    BFont font;
    GetFont(&font);
    const float lineHeight = std::ceil(height.ascent + height.descent + height.leading);
    float baseline = std::ceil(height.ascent);
    for (const std::string& line : BPrivate::WrapText(fText.c_str(), Bounds().Width(), font)) {
        DrawString(line.c_str(), BPoint(0, baseline));
        baseline += lineHeight;
    }
}
