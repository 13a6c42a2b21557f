// TextEditBuffer: caret moves over whole UTF-8 characters and edits that replace the selection.
#include "TextEditBuffer.h"

namespace BPrivate {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx. In "é" (C3 A9), A9 & C0 gives 80, so it is one;
// C3 & C0 gives C0, so C3 starts a character.
bool IsContinuation(char byte)
{
    return (uint8(byte) & 0xC0) == 0x80;
}

std::string WithoutControls(const std::string& text)
{
    std::string kept;
    kept.reserve(text.size());
    for (char c : text) {
        // The casts matter where char is signed: bytes from 0x80 up would compare as negative and
        // every non-ASCII character would be dropped.
        if (uint8(c) >= 0x20 && uint8(c) != 0x7F)
            kept += c;
    }
    return kept;
}
} // namespace

void TextEditBuffer::SetText(const std::string& text)
{
    fText = WithoutControls(text);
    fCaret = fAnchor = int32(fText.size());
}

std::string TextEditBuffer::SelectedText() const
{
    return fText.substr(size_t(SelectionStart()), size_t(SelectionEnd() - SelectionStart()));
}

int32 TextEditBuffer::PreviousBoundary(int32 offset) const
{
    if (offset <= 0)
        return 0;
    if (offset > int32(fText.size()))
        return int32(fText.size());
    // Steps at least one byte, then on to a character's start. In "aé" (3 bytes) offset 3 goes to
    // 2, a continuation byte, and stops at 1.
    do
        --offset;
    while (offset > 0 && IsContinuation(fText[size_t(offset)]));
    return offset;
}

int32 TextEditBuffer::NextBoundary(int32 offset) const
{
    int32 size = int32(fText.size());
    if (offset >= size)
        return size;
    if (offset < 0)
        return 0;
    do
        ++offset;
    while (offset < size && IsContinuation(fText[size_t(offset)]));
    return offset;
}

void TextEditBuffer::SetCaret(int32 offset, bool extend)
{
    int32 size = int32(fText.size());
    offset = offset < 0 ? 0 : offset > size ? size : offset;
    // The end of the text is a boundary with no byte to test, hence the check against size.
    while (offset > 0 && offset < size && IsContinuation(fText[size_t(offset)]))
        --offset;
    fCaret = offset;
    if (!extend)
        fAnchor = offset;
}

void TextEditBuffer::Select(int32 from, int32 to)
{
    // The first call sets the anchor, the second moves the caret alone, so from > to gives a
    // selection with its caret at the left.
    SetCaret(from, false);
    SetCaret(to, true);
}

void TextEditBuffer::MoveLeft(bool extend)
{
    if (HasSelection() && !extend)
        SetCaret(SelectionStart(), false);
    else
        SetCaret(PreviousBoundary(fCaret), extend);
}

void TextEditBuffer::MoveRight(bool extend)
{
    if (HasSelection() && !extend)
        SetCaret(SelectionEnd(), false);
    else
        SetCaret(NextBoundary(fCaret), extend);
}

bool TextEditBuffer::DeleteSelection()
{
    if (!HasSelection())
        return false;
    int32 start = SelectionStart();
    fText.erase(size_t(start), size_t(SelectionEnd() - start));
    fCaret = fAnchor = start;
    return true;
}

bool TextEditBuffer::Insert(const std::string& text)
{
    std::string kept = WithoutControls(text);
    // The selection goes even when nothing is left to insert, and that alone counts as a change.
    bool changed = DeleteSelection();
    if (kept.empty())
        return changed;
    fText.insert(size_t(fCaret), kept);
    fCaret = fAnchor = fCaret + int32(kept.size());
    return true;
}

bool TextEditBuffer::Backspace()
{
    if (DeleteSelection())
        return true;
    if (fCaret == 0)
        return false;
    // Selects the character before the caret so that DeleteSelection removes it whole and brings
    // caret and anchor together again.
    fAnchor = PreviousBoundary(fCaret);
    return DeleteSelection();
}

bool TextEditBuffer::Delete()
{
    if (DeleteSelection())
        return true;
    if (fCaret == int32(fText.size()))
        return false;
    fAnchor = NextBoundary(fCaret);
    return DeleteSelection();
}

} // namespace BPrivate
