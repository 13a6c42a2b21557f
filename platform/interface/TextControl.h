// BTextControl: a label and a one-line text field beside it, edited with keys, mouse and
// clipboard.
#pragma once

#include <TextEditBuffer.h>
#include <View.h>

#include <memory>
#include <string>

class BMessage;

// The label takes the room left of the divider, the field the rest. The field edits while
// it has the focus (a click or Tab gives it): typed text (composed characters arrive whole),
// Left/Right and Home/End, with Shift to select, the mouse to place the caret and drag a
// selection (a double click selects all), Backspace and Delete, Ctrl+A, Ctrl+X, Ctrl+C and
// Ctrl+V through the application's clipboard. Tab and Shift+Tab move the focus to the next or
// previous B_NAVIGABLE view of the window. Enter posts a copy of the message to the window
// with "source" (pointer) = this control and "when" (int64); each change of the text posts
// the modification message likewise. Other keys go to the window.
class BTextControl : public BView
{
public:
    BTextControl(BRect frame, const char* name, const char* label, const char* text,
                 BMessage* message, uint32 resizingMode = B_FOLLOW_LEFT | B_FOLLOW_TOP,
                 uint32 flags = B_WILL_DRAW | B_NAVIGABLE);
    ~BTextControl() override;

    void SetText(const char* text);
    const char* Text() const { return fBuffer.Text().c_str(); }
    void SetLabel(const char* label);
    const char* Label() const { return fLabel.c_str(); }
    // Where the field starts, in the control's coordinates.
    void SetDivider(float x);
    float Divider() const { return fDivider; }
    // Takes message (null for none).
    void SetMessage(BMessage* message);
    BMessage* Message() const { return fMessage.get(); }
    void SetModificationMessage(BMessage* message);
    BMessage* ModificationMessage() const { return fModification.get(); }

    // Byte offsets into Text().
    void Select(int32 from, int32 to);
    void SelectAll();
    void GetSelection(int32* from, int32* to) const;
    // The field's frame in the control's coordinates.
    BRect TextRect() const;

    void Draw(BRect updateRect) override;
    void MouseDown(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;
    void MouseUp(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;
    void MakeFocus(bool focus = true) override;

private:
    // The offset of the character boundary nearest to x (control coordinates).
    int32 OffsetAt(float x) const;
    // x of an offset, in control coordinates, after scrolling.
    float XOf(int32 offset) const;
    // Scrolls the text so that the caret is in the field.
    void KeepCaretVisible();
    // True for a key the field used.
    bool EditKey(const char* bytes, int32 numBytes, int32 modifiers);
    void Changed();
    void Copy();
    void Paste();
    void Post(const BMessage* message);
    // Hands the focus to the next (forward) or previous B_NAVIGABLE view.
    void Navigate(bool forward);

    BPrivate::TextEditBuffer fBuffer;
    std::string fLabel;
    float fDivider;
    float fScroll = 0;
    bool fTracking = false;
    std::unique_ptr<BMessage> fMessage;
    std::unique_ptr<BMessage> fModification;
};
