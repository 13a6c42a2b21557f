// BMenu: a list of items, shown in a column when opened from a menu bar or a parent item.
#pragma once

#include <MenuLook.h>
#include <View.h>

#include <vector>

class BMenuBar;
class BMenuItem;
class BWindow;

enum menu_layout
{
    B_ITEMS_IN_ROW = 0,
    B_ITEMS_IN_COLUMN,
    B_ITEMS_IN_MATRIX,
};

// A menu owns its items, and through them its submenus; deleting the menu deletes them all.
// A menu is a view so that a menu bar can be one, but only the bar is ever attached to a
// window: an open menu is shown by a popup window of its own, from a copy of the items. All
// calls are made with the window of the menu bar locked (or before the bar is attached).
class BMenu : public BView
{
public:
    explicit BMenu(const char* name, menu_layout layout = B_ITEMS_IN_COLUMN);
    ~BMenu() override;

    // Adding fails (false) for a null item, an item that is already in a menu, or an index
    // outside 0 to CountItems(). The menu takes ownership on success only.
    bool AddItem(BMenuItem* item);
    bool AddItem(BMenuItem* item, int32 index);
    // Wraps the submenu in a new item labelled with its name.
    bool AddItem(BMenu* submenu);
    bool AddItem(BMenu* submenu, int32 index);
    // A separator counts as an item, so it moves the positions of the items after it.
    bool AddSeparatorItem();

    // Takes the item out without deleting it; the caller owns it afterwards.
    BMenuItem* RemoveItem(int32 index);
    bool RemoveItem(BMenuItem* item);

    BMenuItem* ItemAt(int32 index) const;
    BMenu* SubmenuAt(int32 index) const;
    int32 CountItems() const { return int32(fItems.size()); }
    int32 IndexOf(const BMenuItem* item) const;
    int32 IndexOf(const BMenu* submenu) const;
    // Searches this menu and its submenus, depth first.
    BMenuItem* FindItem(const char* label) const;
    BMenuItem* FindItem(uint32 command) const;
    // The first marked item of this menu only.
    BMenuItem* FindMarked() const;

    // In radio mode choosing an item marks it and unmarks the others.
    void SetRadioMode(bool on) { fRadioMode = on; }
    bool IsRadioMode() const { return fRadioMode; }

    // A disabled menu disables its items and cannot be opened.
    void SetEnabled(bool enabled);
    bool IsEnabled() const;

    BMenuItem* Superitem() const { return fSuperitem; }
    BMenu* Supermenu() const;
    menu_layout Layout() const { return fLayout; }

    // ---- Platform use. ----
    // The window of the menu bar this menu hangs under, or null.
    BWindow* TargetWindow() const;
    // The items as the menu shows them, laid out: in the bar's coordinates for a row, in the
    // open menu's window for a column.
    std::vector<BPrivate::MenuEntry> Entries();
    // The size of the open menu (BRect convention: right and bottom are width and height).
    BRect ColumnBounds();
    // The enabled item under Ctrl+shortcut, here or in a submenu; modifiers are the key's.
    BMenuItem* FindShortcut(char shortcut, uint32 modifiers) const;

protected:
    BMenu(BRect frame, const char* name, uint32 resizingMode, uint32 flags, menu_layout layout);

    // Puts every item's frame in place; a row uses the view's height.
    void LayoutItems();
    // A change to this menu or one below it; the bar redraws and closes an open menu.
    virtual void MenuChanged(BMenu* menu, bool geometry);

private:
    friend class BMenuItem;

    // Called by items when their label, marks or state change.
    void ItemsChanged(bool geometry);
    BMenu* Root();

    std::vector<BMenuItem*> fItems;
    menu_layout fLayout;
    BMenuItem* fSuperitem = nullptr;
    bool fRadioMode = false;
    bool fEnabled = true;
    bool fLayoutValid = false;
    float fColumnWidth = 0;
    float fColumnHeight = 0;
};
