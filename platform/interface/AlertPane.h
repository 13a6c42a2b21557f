// AlertPane: the inside of an alert: its icon, the wrapped text and the buttons.
#pragma once

#include <Alert.h>
#include <View.h>

#include <string>
#include <vector>

class BFont;

namespace BPrivate {

// Breaks text into lines no wider than width: at each "\n" (an empty line stays as a blank
// one, a final "\n" adds none), then between words; a word wider than the whole line is cut
// between characters. UTF-8 sequences are never split.
std::vector<std::string> WrapText(const char* text, float width, const BFont& font);

// Lays itself out from the text and the buttons; the alert sizes its window to Bounds().
class AlertPane : public BView
{
public:
    static constexpr float kWidth = 420;

    AlertPane(BAlert* alert, const char* text, const std::vector<std::string>& buttons,
              button_width widthMode, alert_type type);

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;

    // Where the text may go, in the pane's coordinates.
    BRect TextFrame() const { return fTextFrame; }
    BRect ButtonFrame(int32 index) const { return fButtons[index].frame; }
    int32 CountLines() const { return int32(fLines.size()); }
    void SetBoldRun(int32 offset, int32 length);
    bool IsLineBold(int32 line) const;

private:
    struct Button
    {
        std::string label;
        BRect frame;
    };

    int32 ButtonAt(BPoint where) const;
    void DrawButton(int32 index);

    BAlert* fAlert;
    alert_type fType;
    std::vector<std::string> fLines;
    // Where each line starts in the text (-1 when wrapping changed its spacing).
    std::vector<int32> fLineStarts;
    int32 fBoldOffset = 0;
    int32 fBoldLength = 0;
    std::vector<Button> fButtons;
    BRect fTextFrame;
    float fLineHeight = 0;
    float fAscent = 0;
    int32 fPressed = -1;
    bool fPressedInside = false;
};

} // namespace BPrivate
