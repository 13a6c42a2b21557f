// BTextControl: drawing the label and field, and turning keys and clicks into edits.
#include "TextControl.h"

#include <Clipboard.h>
#include <ControlLook.h>
#include <InterfaceDefs.h>
#include <Message.h>
#include <OS.h>
#include <TypeConstants.h>
#include <Window.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
namespace control_look = BPrivate::control_look;

// Room between the field's edge and its text.
constexpr float kInset = 4;
constexpr rgb_color kFieldColor = {255, 255, 255, 255};
constexpr rgb_color kSelectionColor = {180, 205, 240, 255};

// Takes a sequence of several bytes as text without looking inside it. The cast to uint8 matters
// where char is signed: a byte such as 0xE9 would otherwise compare as negative and be refused.
bool IsText(const char* bytes, int32 numBytes)
{
    // One-byte key codes (arrows, Tab, Enter, function keys) are below the space.
    return numBytes > 0 && (numBytes > 1 || (uint8(bytes[0]) >= 0x20 && uint8(bytes[0]) != 0x7F));
}

// Walks depth first, a parent before its children, and so yields the order in which Tab visits the
// views. A hidden view drops out with its whole subtree, since its children cannot be seen either.
void CollectNavigable(BView* view, std::vector<BView*>* found)
{
    if (view->IsHidden())
        return;
    if (view->Flags() & B_NAVIGABLE)
        found->push_back(view);
    for (int32 i = 0; i < view->CountChildren(); i++)
        CollectNavigable(view->ChildAt(i), found);
}
} // namespace

// Takes ownership of the message, which may be null. A null label or text counts as empty.
BTextControl::BTextControl(BRect frame, const char* name, const char* label, const char* text,
                           BMessage* message, uint32 resizingMode, uint32 flags)
    : BView(frame, name, resizingMode, flags | B_WILL_DRAW), fLabel(label ? label : ""),
      fMessage(message)
{
    // The font has to be set before StringWidth measures the label with it. A label 41.3 wide puts
    // the divider at 50: 41.3 plus two insets of 4, rounded up.
    BFont font = control_look::ControlFont();
    SetFont(&font);
    fDivider = fLabel.empty() ? 0 : std::ceil(StringWidth(fLabel.c_str()) + 2 * kInset);
    fBuffer.SetText(text ? text : "");
    // The label is drawn over a pane's colour.
    SetViewColor(control_look::kPaneColor);
}

BTextControl::~BTextControl() = default;

// Replaces the text without posting the modification message; that goes out for edits made by key.
void BTextControl::SetText(const char* text)
{
    fBuffer.SetText(text ? text : "");
    fScroll = 0;
    KeepCaretVisible();
    Invalidate();
}

void BTextControl::SetLabel(const char* label)
{
    // The divider stays where it is, so a longer label may need a SetDivider call as well.
    fLabel = label ? label : "";
    Invalidate();
}

void BTextControl::SetDivider(float x)
{
    fDivider = x < 0 ? 0 : x;
    KeepCaretVisible();
    Invalidate();
}

void BTextControl::SetMessage(BMessage* message)
{
    // The control owns the message: the previous one is deleted here, and null makes Enter post
    // nothing.
    fMessage.reset(message);
}

void BTextControl::SetModificationMessage(BMessage* message)
{
    fModification.reset(message);
}

void BTextControl::Select(int32 from, int32 to)
{
    fBuffer.Select(from, to);
    KeepCaretVisible();
    Invalidate();
}

void BTextControl::SelectAll()
{
    // Offsets count bytes, not characters, so the end is the size of the string.
    Select(0, int32(fBuffer.Text().size()));
}

void BTextControl::GetSelection(int32* from, int32* to) const
{
    if (from)
        *from = fBuffer.SelectionStart();
    if (to)
        *to = fBuffer.SelectionEnd();
}

BRect BTextControl::TextRect() const
{
    BRect bounds = Bounds();
    return BRect(fDivider, bounds.top, bounds.right, bounds.bottom);
}

// Gives the view coordinate of a byte offset. With the divider at 50, a scroll of 10 and 30 units
// of text before the offset, it is 50 + 4 - 10 + 30 = 74.
float BTextControl::XOf(int32 offset) const
{
    return TextRect().left + kInset - fScroll + StringWidth(fBuffer.Text().c_str(), offset);
}

int32 BTextControl::OffsetAt(float x) const
{
    // The boundary whose x lies nearest: walk the characters and stop past the middle of one.
    int32 offset = 0;
    // For a character drawn from 54 to 62, a click at 57 gives the offset before it and one at 58
    // goes past it. Points left of the text give 0, points right of it the size.
    int32 size = int32(fBuffer.Text().size());
    while (offset < size) {
        int32 next = fBuffer.NextBoundary(offset);
        if (x < (XOf(offset) + XOf(next)) / 2)
            break;
        offset = next;
    }
    return offset;
}

// Must follow whatever moves the caret or changes the text or the divider, because drawing and hit
// testing both rely on fScroll.
void BTextControl::KeepCaretVisible()
{
    BRect field = TextRect();
    float room = field.Width() - 2 * kInset;
    if (room <= 0) {
        fScroll = 0;
        return;
    }
    float caret = StringWidth(fBuffer.Text().c_str(), fBuffer.Caret());
    // With room for 100, a caret at 130 scrolls an unscrolled field to 30; moving the caret back
    // to 20 then scrolls it to 20.
    if (caret - fScroll > room)
        fScroll = caret - room;
    if (caret < fScroll)
        fScroll = caret;
    // No empty room after the text while some of it lies hidden on the left.
    float whole = StringWidth(fBuffer.Text().c_str());
    // If deleting leaves 110 units of text at a scroll of 30, only 80 of the 100 are filled, so
    // the scroll drops to 10. The caret stays in view, as it never lies past the end of the text.
    if (fScroll > 0 && whole - fScroll < room)
        fScroll = std::max(0.0f, whole - room);
}

void BTextControl::Draw(BRect)
{
    BRect bounds = Bounds();
    font_height height;
    GetFontHeight(&height);
    // Centres the line of text. Height() is one less than the number of pixel rows, hence the + 1:
    // 20 rows with ascent 10 and descent 4 give a baseline at 13.
    float baseline = std::floor(
        bounds.top + (bounds.Height() + 1 - height.ascent - height.descent) / 2 + height.ascent);
    SetDrawingMode(B_OP_OVER);
    if (!fLabel.empty()) {
        SetHighColor(control_look::kTextColor);
        DrawString(fLabel.c_str(), BPoint(0, baseline));
    }
    BRect field = TextRect();
    SetDrawingMode(B_OP_COPY);
    SetHighColor(kFieldColor);
    // Painted after the label, so a label that reaches past the divider is cut off at the field.
    FillRect(field);
    bool focus = IsFocus();
    SetHighColor(focus ? control_look::kFocusEdge : control_look::kEdgeColor);
    StrokeRect(field);
    if (focus)
        StrokeRect(field.InsetByCopy(1, 1));

    // What lies past the field's edges is left out by hand: a view clips only to itself.
    BRect inner = field.InsetByCopy(2, 2);
    if (fBuffer.HasSelection()) {
        float from = std::max(inner.left, XOf(fBuffer.SelectionStart()));
        // Rectangles include their right edge, so the highlight ends one unit before the next
        // character starts. A selection scrolled out of sight leaves from greater than to and
        // paints nothing.
        float to = std::min(inner.right, XOf(fBuffer.SelectionEnd()) - 1);
        if (from <= to) {
            SetHighColor(kSelectionColor);
            FillRect(BRect(from, inner.top + 1, to, inner.bottom - 1));
        }
    }
    SetHighColor(control_look::kTextColor);
    SetDrawingMode(B_OP_OVER);
    const std::string& text = fBuffer.Text();
    // Whole characters only, from the first one that starts inside the field.
    int32 first = 0;
    while (first < int32(text.size()) && XOf(first) < inner.left)
        first = fBuffer.NextBoundary(first);
    int32 last = first;
    while (last < int32(text.size()) && XOf(fBuffer.NextBoundary(last)) <= inner.right + 1)
        last = fBuffer.NextBoundary(last);
    if (last > first)
        DrawString(text.c_str() + first, last - first, BPoint(XOf(first), baseline));
    SetDrawingMode(B_OP_COPY);
    if (focus && !fBuffer.HasSelection()) {
        float x = std::floor(XOf(fBuffer.Caret()));
        if (x >= inner.left && x <= inner.right)
            StrokeLine(BPoint(x, inner.top + 1), BPoint(x, inner.bottom - 1));
    }
}

void BTextControl::MakeFocus(bool focus)
{
    bool was = IsFocus();
    BView::MakeFocus(focus);
    // The edge and the caret depend on the focus, so a repaint is needed just when it really
    // changed.
    if (was != IsFocus())
        Invalidate();
}

void BTextControl::MouseDown(BPoint where)
{
    MakeFocus(true);
    int32 modifiers = 0;
    int32 clicks = 1;
    if (BMessage* message = Window() ? Window()->CurrentMessage() : nullptr) {
        message->FindInt32("modifiers", &modifiers);
        message->FindInt32("clicks", &clicks);
    }
    // A double click selects everything and starts no tracking; otherwise the next small move of
    // the mouse would shrink the selection again.
    if (clicks >= 2) {
        fBuffer.SelectAll();
        fTracking = false;
    } else {
        fBuffer.SetCaret(OffsetAt(where.x), (modifiers & B_SHIFT_KEY) != 0);
        fTracking = true;
    }
    KeepCaretVisible();
    Invalidate();
}

void BTextControl::MouseMoved(BPoint where, uint32, const BMessage* dragMessage)
{
    if (!fTracking || dragMessage)
        return;
    int32 caret = fBuffer.Caret();
    // Passing true extends the selection from where the press put it, just as a click with Shift
    // does.
    fBuffer.SetCaret(OffsetAt(where.x), true);
    if (fBuffer.Caret() != caret) {
        KeepCaretVisible();
        Invalidate();
    }
}

void BTextControl::MouseUp(BPoint)
{
    fTracking = false;
}

void BTextControl::KeyDown(const char* bytes, int32 numBytes)
{
    int32 modifiers = 0;
    if (BMessage* message = Window() ? Window()->CurrentMessage() : nullptr)
        message->FindInt32("modifiers", &modifiers);
    // True means the key was used up, even if it changed nothing, such as Backspace at the start
    // of the text.
    if (EditKey(bytes, numBytes, modifiers)) {
        KeepCaretVisible();
        Invalidate();
        return;
    }
    // Escape and the rest are the window's (a dialog closes on them).
    if (Window() && Window()->CurrentMessage())
        Window()->MessageReceived(Window()->CurrentMessage());
}

bool BTextControl::EditKey(const char* bytes, int32 numBytes, int32 modifiers)
{
    bool shift = (modifiers & B_SHIFT_KEY) != 0;
    // Shortcuts come before the test for text, because their letters would otherwise be typed into
    // the field.
    if (modifiers & B_COMMAND_KEY) {
        if (numBytes != 1)
            return false;
        switch (bytes[0]) {
        case 'a':
        case 'A':
            fBuffer.SelectAll();
            return true;
        case 'c':
        case 'C':
            Copy();
            return true;
        case 'x':
        case 'X':
            Copy();
            if (fBuffer.DeleteSelection())
                Changed();
            return true;
        case 'v':
        case 'V':
            Paste();
            return true;
        default:
            return false;
        }
    }
    if (IsText(bytes, numBytes)) {
        if (fBuffer.Insert(std::string(bytes, size_t(numBytes))))
            Changed();
        return true;
    }
    if (numBytes != 1)
        return false;
    // What gets here is a single byte below 0x20 or 0x7F. In a field of one line, Up and Down act
    // as Home and End.
    switch (bytes[0]) {
    case B_LEFT_ARROW:
        fBuffer.MoveLeft(shift);
        return true;
    case B_RIGHT_ARROW:
        fBuffer.MoveRight(shift);
        return true;
    case B_HOME:
    case B_UP_ARROW:
        fBuffer.Home(shift);
        return true;
    case B_END:
    case B_DOWN_ARROW:
        fBuffer.End(shift);
        return true;
    case B_BACKSPACE:
        if (fBuffer.Backspace())
            Changed();
        return true;
    case B_DELETE:
        if (fBuffer.Delete())
            Changed();
        return true;
    case B_TAB:
        Navigate(!shift);
        return true;
    case B_ENTER:
        // Enter is used up even without a message, so it does not go on to the window.
        if (fMessage)
            Post(fMessage.get());
        return true;
    default:
        return false;
    }
}

void BTextControl::Changed()
{
    if (fModification)
        Post(fModification.get());
}

void BTextControl::Post(const BMessage* message)
{
    if (!Window())
        return;
    // The fields go into a copy, because adding them to the stored message would pile up another
    // source and time with each post.
    BMessage copy(*message);
    copy.AddPointer("source", this);
    copy.AddInt64("when", system_time());
    Window()->PostMessage(&copy);
}

void BTextControl::Copy()
{
    // The selection is tested first, so that copying nothing neither takes the lock nor clears
    // what the clipboard holds.
    if (!fBuffer.HasSelection() || !be_clipboard->Lock())
        return;
    std::string text = fBuffer.SelectedText();
    be_clipboard->Clear();
    be_clipboard->Data()->AddData("text/plain", B_MIME_TYPE, text.data(), ssize_t(text.size()));
    be_clipboard->Commit();
    be_clipboard->Unlock();
}

void BTextControl::Paste()
{
    if (!be_clipboard->Lock())
        return;
    const void* data = nullptr;
    ssize_t size = 0;
    std::string text;
    // The data found still belongs to the clipboard's message, so it is copied into the string
    // before the lock is given up.
    if (be_clipboard->Data()->FindData("text/plain", B_MIME_TYPE, &data, &size) == B_OK)
        text.assign(static_cast<const char*>(data), size_t(size));
    be_clipboard->Unlock();
    if (fBuffer.Insert(text))
        Changed();
}

void BTextControl::Navigate(bool forward)
{
    BWindow* window = Window();
    if (!window)
        return;
    std::vector<BView*> views;
    for (int32 i = 0; i < window->CountChildren(); i++)
        CollectNavigable(window->ChildAt(i), &views);
    if (views.size() < 2)
        return;
    size_t here = 0;
    while (here < views.size() && views[here] != this)
        here++;
    size_t count = views.size();
    // Wraps around at both ends: of three views, the last goes forward to 0 and the first goes
    // back to (0 + 3 - 1) % 3 = 2. Adding count first keeps the unsigned value from running below
    // zero.
    size_t next = forward ? (here + 1) % count : (here + count - 1) % count;
    views[next]->MakeFocus(true);
}
