// The one look of every menu: sizes, colours, and the drawing of a bar and of an open menu.
#pragma once

#include <GraphicsDefs.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <string>
#include <vector>

class BView;

namespace BPrivate {

class MenuColumn;

// What a menu shows of one item. An open menu draws and hit-tests a copy of these (its
// MenuColumn, with the scroll), made when it opens, so that it shows the items as they were
// then whatever the live items do meanwhile; everything runs on the bar's window thread.
struct MenuEntry
{
    std::string label;
    std::string shortcut; // "Ctrl+N", or empty
    BRect frame;          // in the coordinates of the bar or of the open menu's window
    bool separator = false;
    bool enabled = true;
    bool marked = false;
    bool submenu = false;
};

namespace menu_look {

// A row of the bar and an item of an open menu share one height, from the font.
float ItemHeight();
float SeparatorHeight();
float TextWidth(const char* utf8);

// Bar titles: the label with a margin on both sides, from kBarInset on.
inline constexpr float kBarInset = 2;
float BarTitleWidth(const char* label);

// An open menu's items start kColumnInset below its top edge (inside its border).
inline constexpr float kColumnInset = 3;
float ColumnWidth(const std::vector<MenuEntry>& entries);

// "Ctrl+N", "Ctrl+Shift+N"; empty for no shortcut. The letter is shown upper case.
std::string ShortcutText(char shortcut, uint32 modifiers);

void DrawBar(BView* view, const std::vector<MenuEntry>& entries, int32 selected);
// The height of the arrow rows at the ends of a menu that scrolls.
float ScrollArrowHeight();

// An open menu in a view of the popup's size, as far scrolled as the column is.
void DrawColumn(BView* view, const MenuColumn& column);

} // namespace menu_look
} // namespace BPrivate
