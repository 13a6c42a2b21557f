// BMenuBar: the row of menu titles at the top of a window, and the keys that reach its menus.
#pragma once

#include <InterfaceDefs.h>
#include <Menu.h>

#include <memory>

namespace BPrivate {
class MenuTracker;
}

// With resize-to-fit the bar sets its own height from the menu font, keeps its left and top,
// and takes its parent's width when attached; the resizing mode then keeps it following. The
// window hands the bar its key downs first: F10 opens the first menu, and Ctrl with a letter
// chooses the item whose shortcut it is, when no menu is open.
class BMenuBar : public BMenu
{
public:
    BMenuBar(BRect frame, const char* name,
             uint32 resizingMode = B_FOLLOW_LEFT_RIGHT | B_FOLLOW_TOP,
             menu_layout layout = B_ITEMS_IN_ROW, bool resizeToFit = true);
    ~BMenuBar() override;

    void Draw(BRect updateRect) override;
    // While a menu is open the window hands all input to the menus, not to the bar.
    void MouseDown(BPoint where) override;
    void AttachedToWindow() override;
    void DetachedFromWindow() override;

    // ---- Platform use. ----
    bool IsTracking() const;
    // Opens the menu of the title at index, as F10 or a click would.
    void OpenMenu(int32 index, bool byKeyboard);
    // The title shown highlighted (the open menu's), or -1.
    void SetSelectedTitle(int32 index);
    int32 SelectedTitle() const { return fSelectedTitle; }
    // F10 and the Ctrl shortcuts, with no menu open; true when the key was used.
    bool HandleKeyDown(BMessage* keyDown);

protected:
    void MenuChanged(BMenu* menu, bool geometry) override;

private:
    bool HandleMenuKey(BMessage* keyDown) override;

    std::unique_ptr<BPrivate::MenuTracker> fTracker;
    int32 fSelectedTitle = -1;
    bool fResizeToFit;
};
