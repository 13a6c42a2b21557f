// TextEditBuffer: one line of UTF-8 text with a caret and a selection, as a text field edits it.
#pragma once

#include <SupportDefs.h>

#include <string>

namespace BPrivate {

// Offsets are bytes and always lie on character boundaries. The selection runs between the
// anchor (where it was started) and the caret; it is empty when both are equal. Every edit
// replaces the selection, if there is one.
class TextEditBuffer
{
public:
    const std::string& Text() const { return fText; }
    // Control characters (line breaks among them) are left out: the field holds one line.
    void SetText(const std::string& text);

    int32 Caret() const { return fCaret; }
    int32 SelectionStart() const { return fCaret < fAnchor ? fCaret : fAnchor; }
    int32 SelectionEnd() const { return fCaret < fAnchor ? fAnchor : fCaret; }
    bool HasSelection() const { return fCaret != fAnchor; }
    std::string SelectedText() const;

    // Puts the caret at offset (held to the text and moved back to a character's start);
    // extend keeps the anchor, so the selection grows or shrinks to there.
    void SetCaret(int32 offset, bool extend);
    void Select(int32 from, int32 to);
    void SelectAll() { Select(0, int32(fText.size())); }
    // One character; without extend a selection collapses to its own edge instead.
    void MoveLeft(bool extend);
    void MoveRight(bool extend);
    void Home(bool extend) { SetCaret(0, extend); }
    void End(bool extend) { SetCaret(int32(fText.size()), extend); }

    // False when nothing changed.
    bool Insert(const std::string& text);
    bool Backspace();
    bool Delete();
    bool DeleteSelection();

    // The character boundary before or after offset.
    int32 PreviousBoundary(int32 offset) const;
    int32 NextBoundary(int32 offset) const;

private:
    std::string fText;
    int32 fCaret = 0;
    int32 fAnchor = 0;
};

} // namespace BPrivate
