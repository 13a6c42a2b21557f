// AlertPane: wrapping and laying out an alert's text and buttons, drawing them, and the
// clicks and keys that choose a button.
#include <AlertPane.h>

#include <AlertIcons.h>
#include <ControlLook.h>
#include <Font.h>
#include <InterfaceDefs.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace BPrivate {
namespace {

// The constructor does the whole layout once: it measures the buttons, which may widen the pane,
// wraps the text to the width left beside the icon, then places the buttons and resizes the view.
// Drawing and hit testing only read the stored lines and frames. A press is held in fPressed from
// MouseDown to MouseUp; a release inside the same button, or a matching key, goes to
// BAlert::ButtonChosen, which records the answer and quits the window. fLines and fLineStarts run
// in parallel, so a byte range of the text can be mapped to whole bold lines.
constexpr float kMargin = 16;
constexpr float kTextGap = 14; // between the icon and the text
constexpr float kButtonHeight = 24;
constexpr float kButtonGap = 10;
constexpr float kButtonPad = 14; // either side of a label
constexpr float kUsualButtonWidth = 76;
constexpr float kTextToButtons = 18;

constexpr rgb_color kButtonColor = {250, 250, 250, 255};
constexpr rgb_color kPressedColor = {206, 220, 240, 255};

// The length of the UTF-8 sequence that starts with lead; a stray byte counts as one.
size_t SequenceLength(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    // Bytes from 0xF5 up miss the test above and end here as strays; continuation bytes, 0xC0 and
    // 0xC1 fall through to the last return.
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 1;
    if (lead >= 0xC2)
        return 2;
    return 1;
}

// Cuts a word that is wider than a whole line into pieces that fit, between characters.
void BreakWord(const std::string& word, float width, const BFont& font,
               std::vector<std::string>* lines)
{
    std::string piece;
    size_t i = 0;
    while (i < word.size()) {
        // Clamped to the bytes left, so a sequence cut short at the end of the word is taken as it
        // is.
        size_t length =
            std::min(SequenceLength(static_cast<unsigned char>(word[i])), word.size() - i);
        std::string next = piece + word.substr(i, length);
        // An empty piece is never pushed: a single character wider than the line still gets a line
        // of its own, and the loop always advances.
        if (!piece.empty() && font.StringWidth(next.c_str()) > width) {
            lines->push_back(piece);
            piece = word.substr(i, length);
        } else {
            piece = next;
        }
        i += length;
    }
    if (!piece.empty())
        lines->push_back(piece);
}

// Fills lines greedily. Words are rejoined with one space, so runs of spaces collapse and leading
// or trailing ones vanish; such a line may no longer be found verbatim in the text.
void WrapParagraph(const std::string& paragraph, float width, const BFont& font,
                   std::vector<std::string>* lines)
{
    std::string line;
    size_t start = 0;
    bool any = false;
    // The test includes start == size, so an empty paragraph or a trailing space yields one last
    // empty word; start then becomes size + 1 and the loop ends.
    while (start <= paragraph.size()) {
        size_t end = paragraph.find(' ', start);
        if (end == std::string::npos)
            end = paragraph.size();
        std::string word = paragraph.substr(start, end - start);
        start = end + 1;
        if (word.empty())
            continue;
        any = true;
        std::string candidate = line.empty() ? word : line + " " + word;
        if (font.StringWidth(candidate.c_str()) <= width) {
            line = candidate;
            continue;
        }
        if (!line.empty())
            lines->push_back(line);
        line.clear();
        if (font.StringWidth(word.c_str()) <= width) {
            line = word;
        } else {
            // The word is not empty here, so at least one piece is added and back() is valid.
            BreakWord(word, width, font, lines);
            // The last piece may still take more words after it.
            line = lines->back();
            lines->pop_back();
        }
    }
    // A paragraph without words still adds one empty line, which is how "a\n\nb" keeps its blank
    // line.
    if (!any || !line.empty())
        lines->push_back(line);
}

} // namespace

// Null or empty text gives no lines at all.
std::vector<std::string> WrapText(const char* text, float width, const BFont& font)
{
    std::vector<std::string> lines;
    std::string all = text ? text : "";
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\n', start);
        if (end == std::string::npos)
            end = all.size();
        WrapParagraph(all.substr(start, end - start), width, font, &lines);
        start = end + 1;
    }
    return lines;
}

AlertPane::AlertPane(BAlert* alert, const char* text, const std::vector<std::string>& buttons,
                     button_width widthMode, alert_type type)
    : BView(BRect(0, 0, kWidth - 1, 100), "alert", B_FOLLOW_ALL_SIDES, B_WILL_DRAW), fAlert(alert),
      fType(type)
{
    SetViewColor(control_look::kPaneColor);
    BFont font = control_look::ControlFont();
    SetFont(&font);
    font_height height;
    font.GetHeight(&height);
    fAscent = std::ceil(height.ascent);
    // Rounded part by part, so a descender never reaches into the next line's first row.
    fLineHeight = fAscent + std::ceil(height.descent) + std::ceil(height.leading);

    // Buttons first: a row wider than the usual alert widens it.
    std::vector<float> widths;
    float widest = 0;
    for (const std::string& label : buttons) {
        float width = std::ceil(font.StringWidth(label.c_str())) + 2 * kButtonPad;
        if (widthMode == B_WIDTH_AS_USUAL)
            width = std::max(width, kUsualButtonWidth);
        widths.push_back(width);
        widest = std::max(widest, width);
    }
    float row = 0;
    for (float& width : widths) {
        if (widthMode == B_WIDTH_FROM_WIDEST)
            width = widest;
        row += width;
    }
    // The max keeps the gap total at 0 when there are no buttons.
    row += kButtonGap * std::max<float>(0, float(widths.size()) - 1);
    // Three buttons of 76 need 248 + 32 = 280, so the pane stays 420 wide; three of 140 need 440 +
    // 32 = 472 and widen it.
    float paneWidth = std::max(kWidth, row + 2 * kMargin);

    float textLeft = kMargin;
    if (type != B_EMPTY_ALERT)
        textLeft += kAlertIconSize + kTextGap;
    // Right edges are inclusive: at 420 wide this is 403, and with an icon the text starts at 62,
    // leaving 403 - 62 + 1 = 342 pixels.
    float textRight = paneWidth - 1 - kMargin;
    fLines = WrapText(text, textRight - textLeft + 1, font);
    const std::string all = text ? text : "";
    // Searching on from the end of the last match gives repeated lines their own positions; a line
    // that isn't found leaves the cursor alone, so later ones can still match.
    size_t cursor = 0;
    for (const std::string& line : fLines) {
        const size_t at = all.find(line, cursor);
        fLineStarts.push_back(at == std::string::npos ? -1 : int32(at));
        if (at != std::string::npos)
            cursor = at + line.size();
    }
    // Room for one line is kept even when there is no text.
    float textBottom = kMargin + std::max<float>(1, float(fLines.size())) * fLineHeight - 1;
    fTextFrame = BRect(textLeft, kMargin, textRight, textBottom);

    float contentBottom = textBottom;
    if (type != B_EMPTY_ALERT)
        contentBottom = std::max(contentBottom, kMargin + kAlertIconSize - 1);
    float buttonTop = contentBottom + 1 + kTextToButtons;
    float right = paneWidth - kMargin;
    // Laid out from the right, so the last button (the default) sits in the corner.
    fButtons.resize(buttons.size());
    // right is the first pixel past the button: 404 at first, so a 76 wide button spans 328 to
    // 403, flush with the text's right edge, and the next starts from 318.
    for (int32 i = int32(buttons.size()) - 1; i >= 0; i--) {
        fButtons[i].label = buttons[i];
        fButtons[i].frame =
            BRect(right - widths[i], buttonTop, right - 1, buttonTop + kButtonHeight - 1);
        right -= widths[i] + kButtonGap;
    }
    ResizeTo(paneWidth - 1, buttonTop + kButtonHeight + kMargin - 1);
}

void AlertPane::Draw(BRect)
{
    BRect bounds = Bounds();
    SetHighColor(control_look::kPaneEdge);
    StrokeRect(bounds);
    if (fType != B_EMPTY_ALERT)
        DrawAlertIcon(this, fType, BPoint(kMargin, kMargin));
    SetHighColor(control_look::kTextColor);
    float baseline = fTextFrame.top + fAscent;
    BFont plain = control_look::ControlFont();
    BFont bold(be_bold_font);
    bold.SetSize(control_look::kFontSize);
    for (int32 i = 0; i < int32(fLines.size()); i++) {
        SetFont(IsLineBold(i) ? &bold : &plain);
        DrawString(fLines[i].c_str(), BPoint(fTextFrame.left, baseline));
        baseline += fLineHeight;
    }
    // DrawButton measures and draws labels in the view's current font, so a bold last line must
    // not leave its font behind.
    SetFont(&plain);
    for (int32 i = 0; i < int32(fButtons.size()); i++)
        DrawButton(i);
}

// Replaces any earlier run; a length of 0 or less turns bold off. The text is not wrapped again.
void AlertPane::SetBoldRun(int32 offset, int32 length)
{
    fBoldOffset = offset;
    fBoldLength = length;
    Invalidate();
}

// Both ranges exclude their end: offset 5 with length 3 covers bytes 5 to 7, so a line ending at 5
// or starting at 8 stays plain.
bool AlertPane::IsLineBold(int32 line) const
{
    if (fBoldLength <= 0 || line < 0 || line >= int32(fLines.size()) || fLineStarts[line] < 0)
        return false;
    const int32 start = fLineStarts[line];
    const int32 end = start + int32(fLines[line].size());
    return start < fBoldOffset + fBoldLength && fBoldOffset < end;
}

void AlertPane::DrawButton(int32 index)
{
    const Button& button = fButtons[index];
    BRect frame = button.frame;
    bool pressed = index == fPressed && fPressedInside;
    SetHighColor(pressed ? kPressedColor : kButtonColor);
    FillRect(frame);
    bool isDefault = index == int32(fButtons.size()) - 1;
    if (isDefault) {
        // The default button's heavier frame: two pixels of a darker blue-grey.
        SetHighColor(control_look::kFocusEdge);
        StrokeRect(frame);
        StrokeRect(frame.InsetByCopy(1, 1));
    } else {
        SetHighColor(control_look::kEdgeColor);
        StrokeRect(frame);
    }
    SetHighColor(control_look::kTextColor);
    float width = StringWidth(button.label.c_str());
    // Width() is one less than the pixels covered, hence the + 1: a 40 wide label in the frame 328
    // to 403 starts at 328 + 36 / 2 = 346.
    float x = std::floor(frame.left + (frame.Width() + 1 - width) / 2);
    float y = std::floor(frame.top + (frame.Height() + 1 - fLineHeight) / 2) + fAscent;
    DrawString(button.label.c_str(), BPoint(x, y));
}

int32 AlertPane::ButtonAt(BPoint where) const
{
    for (int32 i = 0; i < int32(fButtons.size()); i++) {
        if (fButtons[i].frame.Contains(where))
            return i;
    }
    return -1;
}

// A press outside the buttons leaves fPressed at -1, and the moves and release that follow are
// ignored.
void AlertPane::MouseDown(BPoint where)
{
    fPressed = ButtonAt(where);
    fPressedInside = fPressed >= 0;
    if (fPressed >= 0)
        Invalidate(fButtons[fPressed].frame);
}

void AlertPane::MouseMoved(BPoint where, uint32, const BMessage*)
{
    if (fPressed < 0)
        return;
    bool inside = fButtons[fPressed].frame.Contains(where);
    // Redraws only when the pointer crosses the button's edge, not on each move.
    if (inside != fPressedInside) {
        fPressedInside = inside;
        Invalidate(fButtons[fPressed].frame);
    }
}

void AlertPane::MouseUp(BPoint where)
{
    int32 pressed = fPressed;
    // Cleared before the redraw so the button is drawn released. ButtonChosen comes last because
    // it quits the alert, which owns this pane.
    fPressed = -1;
    if (pressed < 0)
        return;
    Invalidate(fButtons[pressed].frame);
    // A press that slides off its button and is released elsewhere chooses nothing.
    if (fButtons[pressed].frame.Contains(where))
        fAlert->ButtonChosen(pressed);
}

void AlertPane::KeyDown(const char* bytes, int32 numBytes)
{
    // Shortcuts are single bytes, so a multi-byte character can't match one.
    if (numBytes != 1 || fButtons.empty())
        return;
    int32 count = int32(fButtons.size());
    if (uint8(bytes[0]) == B_ENTER) {
        fAlert->ButtonChosen(count - 1);
        return;
    }
    // With a single button Escape can only mean that one; with more it would be a guess.
    if (uint8(bytes[0]) == B_ESCAPE && count == 1) {
        fAlert->ButtonChosen(0);
        return;
    }
    // Enter and a lone button's Escape were handled above, so a shortcut can't redefine them. When
    // two buttons share a key the rightmost wins; 0 means none set, and the match is exact, so 'y'
    // doesn't answer to 'Y'.
    for (int32 i = int32(fButtons.size()) - 1; i >= 0; i--) {
        char key = fAlert->Shortcut(i);
        if (key != 0 && key == bytes[0]) {
            fAlert->ButtonChosen(i);
            return;
        }
    }
}

} // namespace BPrivate
