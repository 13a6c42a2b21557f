// The menus' calm look: a light grey bar, a pale open menu with a thin border, soft selection.
#include <MenuLook.h>

#include <MenuColumn.h>

#include <Catalog.h>
#include <ControlLook.h>
#include <Font.h>
#include <InterfaceDefs.h>
#include <View.h>

#include <algorithm>
#include <cctype>
#include <cmath>

namespace BPrivate::menu_look {
namespace {

// Measures and paints the bar and the open menus, keeping no state between calls. The width
// functions and the drawing share the paddings below, so a column sized by ColumnWidth has room
// for what DrawColumn puts in it; change one side and the other must follow. Text is measured and
// drawn in the same control font, whose metrics also set the row height. DrawBar works from plain
// entries, while DrawColumn asks a MenuColumn for the scrolled frames, the selection and whether
// arrow rows are needed.
constexpr rgb_color kBarColor = {226, 226, 226, 255};
constexpr rgb_color kBarEdge = {172, 172, 172, 255};
constexpr rgb_color kMenuColor = {247, 247, 247, 255};
constexpr rgb_color kSeparatorColor = {210, 210, 210, 255};
constexpr rgb_color kSelectionColor = {204, 219, 240, 255};
constexpr rgb_color kDisabledText = {150, 150, 150, 255};
constexpr rgb_color kShortcutText = {96, 96, 96, 255};

// Room left of the label for the check mark, and the gaps that keep columns apart.
constexpr float kCheckGutter = 24;
constexpr float kShortcutGap = 28;
constexpr float kArrowRoom = 18;
constexpr float kRightPad = 10;
constexpr float kTitlePad = 8;
constexpr float kMinColumnWidth = 120;

font_height Metrics()
{
    font_height height;
    control_look::ControlFont().GetHeight(&height);
    return height;
}

// The baseline that centres the font's ascent and descent in a row starting at top.
float Baseline(float top)
{
    // ItemHeight adds 6 to the same rounded text height, so 3 rows stay free above. With an ascent
    // of 11.2 and a descent of 2.9 the text takes 15 rows of 21, and the baseline is top + 3 + 12
    // - 1, or top + 14: the last of the 12 ascent rows.
    font_height m = Metrics();
    float text = std::ceil(m.ascent + m.descent);
    return top + std::floor((ItemHeight() - text) / 2) + std::ceil(m.ascent) - 1;
}

void UseMenuFont(BView* view)
{
    BFont font = control_look::ControlFont();
    view->SetFont(&font);
}

void DrawCheckMark(BView* view, BRect frame)
{
    float midY = std::floor((frame.top + frame.bottom) / 2);
    // The mark runs from 8 to 17 past the left edge, inside the 24 that kCheckGutter keeps free.
    float x = frame.left + 8;
    view->SetPenSize(2);
    view->StrokeLine(BPoint(x, midY), BPoint(x + 3, midY + 3));
    view->StrokeLine(BPoint(x + 3, midY + 3), BPoint(x + 9, midY - 4));
    // Separators and the border are stroked later through the same view and rely on a pen of 1.
    view->SetPenSize(1);
}

void DrawArrow(BView* view, BRect frame)
{
    float midY = std::floor((frame.top + frame.bottom) / 2);
    // The tip ends 8 short of the right edge. A shortcut in the same row ends 28 short of it
    // (kRightPad plus kArrowRoom), so the two never touch.
    float x = frame.right - 12;
    view->FillTriangle(BPoint(x, midY - 4), BPoint(x, midY + 4), BPoint(x + 4, midY));
}

} // namespace

float ItemHeight()
{
    font_height m = Metrics();
    return std::ceil(m.ascent + m.descent) + 6;
}

float SeparatorHeight()
{
    return 9;
}

float TextWidth(const char* utf8)
{
    // Rounded up, so that a fractional width never leaves the text short of room.
    return std::ceil(control_look::ControlFont().StringWidth(utf8));
}

float BarTitleWidth(const char* label)
{
    return TextWidth(label) + 2 * kTitlePad;
}

float ColumnWidth(const std::vector<MenuEntry>& entries)
{
    // The widest label and the widest shortcut may come from different entries; adding them gives
    // each its own column. Labels of 80 and 50 with a shortcut of 40 make 24 + 80 + 10 + 28 + 40 =
    // 182, and 200 once any entry has a submenu.
    float label = 0;
    float shortcut = 0;
    bool arrow = false;
    for (const MenuEntry& entry : entries) {
        if (entry.separator)
            continue;
        label = std::max(label, TextWidth(entry.label.c_str()));
        if (!entry.shortcut.empty())
            shortcut = std::max(shortcut, TextWidth(entry.shortcut.c_str()));
        arrow = arrow || entry.submenu;
    }
    // The gutter is counted even when nothing is marked, so marking an item does not shift the
    // labels.
    float width = kCheckGutter + label + kRightPad;
    if (shortcut > 0)
        width += kShortcutGap + shortcut;
    if (arrow)
        width += kArrowRoom;
    return std::max(kMinColumnWidth, width);
}

std::string ShortcutText(char shortcut, uint32 modifiers)
{
    if (shortcut == 0)
        return std::string();
    // TRANSLATORS: the Control key in a menu item's shortcut (Ctrl+N), written as this
    // language's desktop writes it; keep the closing +.
    std::string text = C_("shortcut", "Ctrl+");
    // The command key's bit is not tested, since Ctrl goes with every shortcut: untranslated, 's'
    // without modifiers gives "Ctrl+S", and 'z' with B_SHIFT_KEY gives "Ctrl+Shift+Z".
    if (modifiers & B_SHIFT_KEY)
        // TRANSLATORS: the Shift key in a shortcut (Ctrl+Shift+Z); keep the closing +.
        text += C_("shortcut", "Shift+");
    if (modifiers & B_OPTION_KEY)
        // TRANSLATORS: the Alt key in a shortcut; keep the closing +.
        text += C_("shortcut", "Alt+");
    switch (uint8(shortcut)) {
    case B_UP_ARROW:
        // TRANSLATORS: the arrow keys in a shortcut (Ctrl+Up).
        return text + C_("shortcut", "Up");
    case B_DOWN_ARROW:
        return text + C_("shortcut", "Down");
    case B_LEFT_ARROW:
        return text + C_("shortcut", "Left");
    case B_RIGHT_ARROW:
        return text + C_("shortcut", "Right");
    default:
        break;
    }
    // toupper is undefined for negative values other than EOF, which a signed char could hold,
    // hence the cast.
    text += char(std::toupper(static_cast<unsigned char>(shortcut)));
    return text;
}

void DrawBar(BView* view, const std::vector<MenuEntry>& entries, int32 selected)
{
    BRect bounds = view->Bounds();
    UseMenuFont(view);
    view->SetHighColor(kBarColor);
    view->FillRect(bounds);
    view->SetHighColor(kBarEdge);
    view->StrokeLine(bounds.LeftBottom(), bounds.RightBottom());
    for (int32 i = 0; i < int32(entries.size()); i++) {
        const MenuEntry& entry = entries[i];
        if (i == selected) {
            view->SetHighColor(kSelectionColor);
            // Stops one row early, so that a title as tall as the bar leaves the edge line drawn
            // above uncovered.
            view->FillRect(BRect(entry.frame.left, entry.frame.top, entry.frame.right,
                                 entry.frame.bottom - 1));
        }
        view->SetHighColor(entry.enabled ? control_look::kTextColor : kDisabledText);
        view->DrawString(entry.label.c_str(),
                         BPoint(entry.frame.left + kTitlePad, Baseline(entry.frame.top)));
    }
}

float ScrollArrowHeight()
{
    // MenuColumn hit-tests and reveals items with this same height, so the arrow rows drawn are
    // the ones that react. An item height of 21 gives 15.75, rounded up to 16.
    return std::ceil(ItemHeight() * 0.75f);
}

void DrawColumn(BView* view, const MenuColumn& column)
{
    BRect bounds = view->Bounds();
    UseMenuFont(view);
    view->SetHighColor(kMenuColor);
    // A popup window draws into the same pixels at each Show, so the fill also wipes the previous
    // highlight and scroll position.
    view->FillRect(bounds);
    const std::vector<MenuEntry>& entries = column.Entries();
    for (int32 i = 0; i < int32(entries.size()); i++) {
        const MenuEntry& entry = entries[i];
        BRect frame = column.ShownFrame(i);
        if (frame.bottom < bounds.top)
            continue;
        // Entries run from top to bottom, an order MenuColumn::EntryAt relies on too, so the first
        // one that starts below the view ends the loop.
        if (frame.top > bounds.bottom)
            break;
        if (entry.separator) {
            float y = std::floor((frame.top + frame.bottom) / 2);
            view->SetHighColor(kSeparatorColor);
            view->StrokeLine(BPoint(frame.left + 8, y), BPoint(frame.right - 8, y));
            continue;
        }
        // A disabled entry gets no highlight, even if it is the selected one.
        if (i == column.Selected() && entry.enabled) {
            view->SetHighColor(kSelectionColor);
            view->FillRect(frame);
        }
        rgb_color text = entry.enabled ? control_look::kTextColor : kDisabledText;
        view->SetHighColor(text);
        if (entry.marked)
            DrawCheckMark(view, frame);
        float baseline = Baseline(frame.top);
        view->DrawString(entry.label.c_str(), BPoint(frame.left + kCheckGutter, baseline));
        if (!entry.shortcut.empty()) {
            // Shortcuts align at their right ends. With frame.right at 200 a shortcut 40 wide
            // starts at 150, or at 132 when the entry also has a submenu arrow.
            float right = frame.right - kRightPad - (entry.submenu ? kArrowRoom : 0);
            float x = right - TextWidth(entry.shortcut.c_str());
            view->SetHighColor(entry.enabled ? kShortcutText : kDisabledText);
            view->DrawString(entry.shortcut.c_str(), BPoint(x, baseline));
            // DrawArrow fills with the current high colour, so the label's has to be put back
            // first.
            view->SetHighColor(text);
        }
        if (entry.submenu)
            DrawArrow(view, frame);
    }
    // The arrow rows cover the items that go on beyond them.
    float arrow = ScrollArrowHeight();
    float midX = std::floor((bounds.left + bounds.right) / 2);
    if (column.CanScrollUp()) {
        BRect row(bounds.left, bounds.top, bounds.right, bounds.top + arrow - 1);
        view->SetHighColor(kMenuColor);
        view->FillRect(row);
        float y = std::floor((row.top + row.bottom) / 2);
        view->SetHighColor(kShortcutText);
        view->FillTriangle(BPoint(midX - 4, y + 2), BPoint(midX + 4, y + 2), BPoint(midX, y - 2));
    }
    if (column.CanScrollDown()) {
        // For bounds from 0 to 200 and an arrow height of 16 this covers rows 185 to 200, the same
        // ones PartAt reports as kScrollDown.
        BRect row(bounds.left, bounds.bottom - arrow + 1, bounds.right, bounds.bottom);
        view->SetHighColor(kMenuColor);
        view->FillRect(row);
        float y = std::floor((row.top + row.bottom) / 2);
        view->SetHighColor(kShortcutText);
        view->FillTriangle(BPoint(midX - 4, y - 2), BPoint(midX + 4, y - 2), BPoint(midX, y + 2));
    }
    // The border last, so that a selected item never paints over it.
    view->SetHighColor(control_look::kPaneEdge);
    view->StrokeLine(bounds.LeftTop(), bounds.RightTop());
    view->StrokeLine(bounds.RightTop(), bounds.RightBottom());
    view->StrokeLine(bounds.RightBottom(), bounds.LeftBottom());
    view->StrokeLine(bounds.LeftBottom(), bounds.LeftTop());
}

} // namespace BPrivate::menu_look

rgb_color ui_color(color_which which)
{
    switch (which) {
    case B_MENU_BACKGROUND_COLOR:
        return BPrivate::menu_look::kBarColor;
    case B_MENU_ITEM_TEXT_COLOR:
        return BPrivate::control_look::kTextColor;
    }
    // Any constant not listed above falls back to the bar's grey, so the caller still gets an
    // opaque colour.
    return BPrivate::menu_look::kBarColor;
}
