// BMenu: owning its items, finding them, and laying them out in a row or a column.
#include <Menu.h>

#include <InterfaceDefs.h>
#include <MenuItem.h>
#include <SeparatorItem.h>
#include <Window.h>

#include <algorithm>
#include <cctype>
#include <cstring>

using BPrivate::MenuEntry;
namespace look = BPrivate::menu_look;

namespace {

// An item as the look measures and draws it.
MenuEntry EntryOf(BMenuItem* item)
{
    // The entry is a snapshot: it copies what the item says now, so a later change to the item
    // shows only when the entries are built again.
    MenuEntry entry;
    entry.label = item->Label();
    // Two statements: the order in which a call's arguments are evaluated is unspecified,
    // and modifiers must be read after Shortcut has filled it.
    uint32 modifiers = 0;
    const char shortcut = item->Shortcut(&modifiers);
    entry.shortcut = look::ShortcutText(shortcut, modifiers);
    entry.frame = item->Frame();
    // A separator is known by its class alone, since the item has no flag for it.
    entry.separator = dynamic_cast<BSeparatorItem*>(item) != nullptr;
    // IsEnabled also takes in the menus above, so an entry inside a disabled menu comes out
    // disabled even when its own flag is set.
    entry.enabled = item->IsEnabled();
    entry.marked = item->IsMarked();
    entry.submenu = item->Submenu() != nullptr;
    return entry;
}

} // namespace

// The empty frame doesn't limit a column, whose size LayoutItems works out from the entries and
// keeps in fColumnWidth and fColumnHeight.
BMenu::BMenu(const char* name, menu_layout layout)
    : BMenu(BRect(0, 0, 0, 0), name, B_FOLLOW_NONE, B_WILL_DRAW, layout)
{
}

BMenu::BMenu(BRect frame, const char* name, uint32 resizingMode, uint32 flags, menu_layout layout)
    : BView(frame, name, resizingMode, flags), fLayout(layout)
{
}

BMenu::~BMenu()
{
    // Items leave quietly: this menu is going, so nothing needs to hear about each one.
    std::vector<BMenuItem*> items;
    // The list is emptied and each fMenu cleared before the delete, so ~BMenuItem skips RemoveItem
    // and can't erase from the vector being walked.
    items.swap(fItems);
    for (BMenuItem* item : items) {
        item->fMenu = nullptr;
        delete item;
    }
    // A submenu deleted on its own leaves its item in the parent menu, and clearing the link keeps
    // that item from deleting it a second time. When the item is the one being deleted, it has
    // already cleared fSuperitem.
    if (fSuperitem != nullptr)
        fSuperitem->fSubmenu = nullptr;
}

bool BMenu::AddItem(BMenuItem* item)
{
    return AddItem(item, CountItems());
}

bool BMenu::AddItem(BMenuItem* item, int32 index)
{
    // An index equal to the count appends: with 3 items, 0 to 3 pass and 4 is refused.
    if (item == nullptr || item->fMenu != nullptr || index < 0 || index > CountItems())
        return false;
    // A menu inside itself would make every walk up or down the tree endless.
    for (BMenu* menu = this; menu != nullptr; menu = menu->Supermenu()) {
        // The walk starts at this menu, so an item holding this very menu is refused as well as
        // one holding a menu further up.
        if (item->fSubmenu == menu)
            return false;
    }
    fItems.insert(fItems.begin() + index, item);
    item->fMenu = this;
    // In radio mode a marked newcomer takes the mark from the others. The flags are written
    // directly, so the single ItemsChanged below reports the whole change.
    if (fRadioMode && item->fMarked) {
        for (BMenuItem* other : fItems) {
            if (other != item)
                other->fMarked = false;
        }
    }
    ItemsChanged(true);
    return true;
}

bool BMenu::AddItem(BMenu* submenu)
{
    return AddItem(submenu, CountItems());
}

bool BMenu::AddItem(BMenu* submenu, int32 index)
{
    if (submenu == nullptr || submenu->fSuperitem != nullptr || index < 0 || index > CountItems())
        return false;
    // The constructor already points the submenu's fSuperitem at the new item. The item has no
    // menu yet, so the walk up in AddItem still comes to an end.
    BMenuItem* item = new BMenuItem(submenu);
    if (!AddItem(item, index)) {
        // The caller keeps its submenu when adding fails.
        item->fSubmenu = nullptr;
        // Both links are cut before the delete: ~BMenuItem deletes whatever fSubmenu still holds,
        // and a leftover fSuperitem would dangle and make later attempts to add the submenu fail.
        submenu->fSuperitem = nullptr;
        delete item;
        return false;
    }
    return true;
}

bool BMenu::AddSeparatorItem()
{
    return AddItem(new BSeparatorItem());
}

BMenuItem* BMenu::RemoveItem(int32 index)
{
    if (index < 0 || index >= CountItems())
        return nullptr;
    BMenuItem* item = fItems[index];
    fItems.erase(fItems.begin() + index);
    // AddItem refuses an item whose fMenu is set, so this must be cleared before the caller can
    // put the item in another menu.
    item->fMenu = nullptr;
    ItemsChanged(true);
    return item;
}

bool BMenu::RemoveItem(BMenuItem* item)
{
    // An item that isn't in this menu gives -1, and nothing is removed or reported.
    int32 index = IndexOf(item);
    return index >= 0 && RemoveItem(index) != nullptr;
}

BMenuItem* BMenu::ItemAt(int32 index) const
{
    if (index < 0 || index >= CountItems())
        return nullptr;
    return fItems[index];
}

BMenu* BMenu::SubmenuAt(int32 index) const
{
    BMenuItem* item = ItemAt(index);
    return item ? item->Submenu() : nullptr;
}

int32 BMenu::IndexOf(const BMenuItem* item) const
{
    auto found = std::find(fItems.begin(), fItems.end(), item);
    return found == fItems.end() ? -1 : int32(found - fItems.begin());
}

int32 BMenu::IndexOf(const BMenu* submenu) const
{
    // Only the items of this menu are compared; submenus further down aren't searched.
    for (int32 i = 0; i < CountItems(); i++) {
        if (fItems[i]->Submenu() == submenu)
            return i;
    }
    return -1;
}

BMenuItem* BMenu::FindItem(const char* label) const
{
    if (label == nullptr)
        return nullptr;
    for (BMenuItem* item : fItems) {
        // The match is exact, including case. An item is tested before its submenu, and that whole
        // submenu before the next item, so the first match in that order wins.
        if (std::strcmp(item->Label(), label) == 0)
            return item;
        if (item->Submenu() != nullptr) {
            if (BMenuItem* found = item->Submenu()->FindItem(label))
                return found;
        }
    }
    return nullptr;
}

BMenuItem* BMenu::FindItem(uint32 command) const
{
    for (BMenuItem* item : fItems) {
        // Command() gives 0 for an item without a message, so the message is checked first to keep
        // a search for 0 from matching such items.
        if (item->Message() != nullptr && item->Command() == command)
            return item;
        if (item->Submenu() != nullptr) {
            if (BMenuItem* found = item->Submenu()->FindItem(command))
                return found;
        }
    }
    return nullptr;
}

BMenuItem* BMenu::FindMarked() const
{
    for (BMenuItem* item : fItems) {
        if (item->IsMarked())
            return item;
    }
    return nullptr;
}

void BMenu::SetEnabled(bool enabled)
{
    fEnabled = enabled;
    // The layout stays valid, since being enabled changes colours but no widths or heights.
    ItemsChanged(false);
}

bool BMenu::IsEnabled() const
{
    // The question climbs the tree: the superitem asks its own menu, which asks its superitem in
    // turn. Disabling one menu thus reaches everything below it without changing those items' own
    // flags.
    return fEnabled && (fSuperitem == nullptr || fSuperitem->IsEnabled());
}

BMenu* BMenu::Supermenu() const
{
    return fSuperitem ? fSuperitem->Menu() : nullptr;
}

BMenu* BMenu::Root()
{
    BMenu* menu = this;
    // A menu with no superitem, or whose superitem is in no menu, is the root.
    while (BMenu* super = menu->Supermenu())
        menu = super;
    return menu;
}

BWindow* BMenu::TargetWindow() const
{
    return const_cast<BMenu*>(this)->Root()->Window();
}

void BMenu::ItemsChanged(bool geometry)
{
    // Only this menu's layout is dropped, because the sizes of the menus above don't depend on the
    // items in here. The report still goes to the root, where a menu bar overrides MenuChanged.
    if (geometry)
        fLayoutValid = false;
    Root()->MenuChanged(this, geometry);
}

void BMenu::MenuChanged(BMenu*, bool) {}

void BMenu::LayoutItems()
{
    if (fLayout == B_ITEMS_IN_ROW) {
        // A row is always measured afresh: the bar's height may have changed under it.
        float x = look::kBarInset;
        // BRect edges are inclusive, hence the width - 1 below: a title 50 wide starting at x = 4
        // covers 4 to 53, and the next starts at 54.
        float bottom = Bounds().Height();
        for (BMenuItem* item : fItems) {
            float width = look::BarTitleWidth(item->Label());
            item->fFrame = BRect(x, 0, x + width - 1, bottom);
            x += width;
        }
        fLayoutValid = true;
        return;
    }
    // Any layout but a row ends up as a column, and it is measured again only after
    // ItemsChanged(true).
    if (fLayoutValid)
        return;
    // The frames copied into these entries predate this layout; ColumnWidth doesn't read them.
    std::vector<MenuEntry> entries;
    for (BMenuItem* item : fItems)
        entries.push_back(EntryOf(item));
    // Items fill the column inside the window's one-pixel border.
    float width = look::ColumnWidth(entries);
    float y = look::kColumnInset;
    for (BMenuItem* item : fItems) {
        bool separator = dynamic_cast<BSeparatorItem*>(item) != nullptr;
        float height = separator ? look::SeparatorHeight() : look::ItemHeight();
        // With a width of 120 the items span x = 1 to 118, leaving 0 and 119 for the border, and
        // fColumnWidth becomes 119.
        item->fFrame = BRect(1, y, width - 2, y + height - 1);
        y += height;
    }
    fColumnWidth = width - 1;
    // By now y is the first row below the last item; the 1 comes off because a BRect height is one
    // less than its number of rows.
    fColumnHeight = y + look::kColumnInset - 1;
    fLayoutValid = true;
}

BRect BMenu::ColumnBounds()
{
    LayoutItems();
    return BRect(0, 0, fColumnWidth, fColumnHeight);
}

std::vector<MenuEntry> BMenu::Entries()
{
    // The layout must come first, as EntryOf copies each item's frame.
    LayoutItems();
    std::vector<MenuEntry> entries;
    entries.reserve(fItems.size());
    for (BMenuItem* item : fItems)
        entries.push_back(EntryOf(item));
    return entries;
}

BMenuItem* BMenu::FindShortcut(char shortcut, uint32 modifiers) const
{
    if (!IsEnabled())
        return nullptr;
    // The cast matters: tolower is undefined for a negative char, which bytes above 0x7F can be.
    int wanted = std::tolower(static_cast<unsigned char>(shortcut));
    // Shift must agree with the item, so Ctrl+N and Ctrl+Shift+N can mean different things;
    // Ctrl itself is implied by every shortcut.
    uint32 shift = modifiers & B_SHIFT_KEY;
    for (BMenuItem* item : fItems) {
        uint32 itemModifiers = 0;
        char letter = item->Shortcut(&itemModifiers);
        // A letter of 0 means the item has no shortcut. With Ctrl+Shift+N pressed, an item with
        // plain N matches the letter but fails the Shift test, and the search goes on.
        if (letter != 0 && item->IsEnabled() &&
            std::tolower(static_cast<unsigned char>(letter)) == wanted &&
            (itemModifiers & B_SHIFT_KEY) == shift)
            return item;
        // A disabled item needs no test here, because its submenu's IsEnabled asks the item and
        // the call returns null at once.
        if (item->Submenu() != nullptr) {
            if (BMenuItem* found = item->Submenu()->FindShortcut(shortcut, modifiers))
                return found;
        }
    }
    return nullptr;
}
