// The paused line: measured once, drawn whole at every update.
#include "PausedView.h"

#include <Font.h>
#include <InterfaceDefs.h>

#include <cmath>

namespace {

// Shows one line of text in a bordered box centred on a point. The font size is chosen first, the
// frame is computed from it, and the view then takes the same font, so Draw finds the room that
// was measured. Both measuring helpers must use the same font and padding, or the text would not
// fit its box.
constexpr float kFontSize = 13;
constexpr float kSmallestFontSize = 9;
constexpr float kPadX = 14;
constexpr float kPadY = 8;

BFont LineFont(float size)
{
    BFont font(be_bold_font);
    font.SetSize(size);
    return font;
}

BRect FrameFor(BPoint centre, const char* text, float size)
{
    const BFont font = LineFont(size);
    font_height height;
    font.GetHeight(&height);
    const float width = std::ceil(font.StringWidth(text)) + 2 * kPadX;
    const float tall = std::ceil(height.ascent + height.descent) + 2 * kPadY;
    const float left = std::floor(centre.x - width / 2);
    const float top = std::floor(centre.y - tall / 2);
    // A BRect includes its last pixel, hence the minus one: left 10 and width 128 end at 137.
    return BRect(left, top, left + width - 1, top + tall - 1);
}

float SizeFor(const char* text, float maxWidth)
{
    float size = kFontSize;
    // Tries 13, 12, 11, 10 and then settles on 9 unmeasured, so a long text can still be wider
    // than maxWidth.
    while (size > kSmallestFontSize &&
           std::ceil(LineFont(size).StringWidth(text)) + 2 * kPadX > maxWidth)
        size -= 1;
    return size;
}

} // namespace

PausedView::PausedView(BPoint centre, const char* text, float maxWidth)
    : PausedView(centre, text, SizeFor(text, maxWidth), 0)
{
}

// The unnamed int only tells this constructor from the public one, whose third argument is a float
// too.
PausedView::PausedView(BPoint centre, const char* text, float fontSize, int)
    : BView(FrameFor(centre, text, fontSize), "paused", B_FOLLOW_NONE, B_WILL_DRAW), fText(text)
{
    SetViewColor(ui_color(B_MENU_BACKGROUND_COLOR));
    const BFont font = LineFont(fontSize);
    SetFont(&font, B_FONT_ALL);
}

void PausedView::Draw(BRect)
{
    const BRect bounds = Bounds();
    SetHighColor(ViewColor());
    FillRect(bounds);
    SetHighColor(ui_color(B_MENU_ITEM_TEXT_COLOR));
    StrokeRect(bounds);
    font_height height;
    GetFontHeight(&height);
    const float width = StringWidth(fText.c_str());
    SetDrawingMode(B_OP_ALPHA);
    // The baseline centres the text's height: with bounds 30 high, ascent 12 and descent 4 it lies
    // at 19.
    DrawString(fText.c_str(),
               BPoint(std::floor((bounds.Width() - width) / 2),
                      std::floor((bounds.Height() + height.ascent - height.descent) / 2)));
    SetDrawingMode(B_OP_COPY);
}
