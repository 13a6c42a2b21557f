// MenuTracker: the open menus of one menu bar, and what the mouse and the keys do to them.
#pragma once

#include <MenuColumn.h>
#include <MenuPopup.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <memory>
#include <vector>

class BMenu;
class BMenuBar;
class BMenuItem;
class BMessage;
class BWindow;

namespace BPrivate {

// Lives on the menu bar's window thread and is used there only, with that window locked.
// Level 0 is the bar; each open menu adds a level with a popup that shows a copy of its
// items. While a menu is open the bar's window holds the application's input grab and hands
// every mouse and key event straight here, so a click anywhere (also outside every menu)
// reaches the tracker. The popups only show what the tracker tells them.
class MenuTracker
{
public:
    explicit MenuTracker(BMenuBar* bar);
    ~MenuTracker();

    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    bool IsTracking() const { return fLevels.size() > 1; }
    // Whether the window's input comes here: while a menu is open, and after a choice until
    // the window has taken the chosen command.
    bool TakesInput() const { return IsTracking() || fHolding; }
    // Opens the bar's menu at index; from the keyboard its first item is selected.
    void Open(int32 index, bool byKeyboard);
    // Closes every open menu; nothing is chosen.
    void Stop();
    // Stop, when the person closed the menus: the bar's window gets the keyboard back.
    void Close();
    // A mouse, wheel or key message that reached the bar's window while TakesInput().
    void HandleInput(const BMessage* message);
    // A menu changed while open: its copy is stale, so everything closes.
    void MenuChanged(BMenu* menu);

private:
    struct Level
    {
        BMenu* menu = nullptr;
        BRect frame; // screen coordinates
        MenuColumn column;
        std::unique_ptr<MenuPopup> popup; // none for the bar
    };

    void MouseDown(BPoint where);
    void MouseMoved(BPoint where);
    void MouseUp(BPoint where);
    void Wheel(BPoint where, float delta);
    void KeyDown(const char* bytes, int32 key);

    // The deepest level whose frame holds the point, or -1.
    int32 LevelAt(BPoint where) const;
    // The entry of a level under a screen point, or -1.
    int32 EntryAt(int32 level, BPoint where) const;
    MenuColumn::Part PartAt(int32 level, BPoint where) const;
    bool IsSelectable(int32 level, int32 index) const;
    BMenuItem* SelectedItem(int32 level) const;
    int32 NextSelectable(int32 level, int32 from, int32 step) const;
    // The item a menu opened from the keyboard starts on.
    int32 KeyboardStart(int32 level) const;

    // From the keyboard (reveal) the menu scrolls to show the item whole.
    void Select(int32 level, int32 index, bool reveal = false);
    // Scrolls an open menu; the item under the pointer follows.
    void ScrollLevel(int32 level, float dy);
    // Opens the submenu of the selected item of level as level + 1.
    void OpenSubmenu(int32 level, bool byKeyboard);
    void OpenBarMenu(int32 index, bool byKeyboard);
    // Adds an open menu as the deepest level and shows it.
    void PushMenu(BMenu* menu, BRect frame, bool byKeyboard);
    void CloseLevelsAbove(int32 level);
    void Choose(BMenuItem* item);
    // Where a menu of that size opens for the item index of level: on the screen, or inside
    // the window where the display cannot place windows.
    BRect PlaceMenu(const BRect& size, int32 level, int32 index) const;
    // The window takes its input back once nothing is open or held any more.
    void ReleaseWindow();

    BMenuBar* fBar;
    // The bar's window while it hands its input here; cleared when it no longer does.
    BWindow* fWindow = nullptr;
    std::vector<Level> fLevels;
    // The last pointer position, so that scrolling can move the highlight under it.
    BPoint fPointer;
    bool fPointerKnown = false;
    // The keyboard moved the highlight last. A menu shown under a resting pointer gets a
    // move to where the pointer already was (X reports the pointer entering the new
    // window); only a move somewhere else takes the highlight from the keyboard.
    bool fKeyboardLed = false;
    // The open bar menu came up because the pointer moved onto its title.
    bool fOpenedByPassing = false;
    // The button held now went down on a title or in the menus: its release may choose. A
    // press made elsewhere (a drag that a key opening the menus cut short) chooses nothing.
    bool fPressOwned = false;
    // Set while a chosen item is invoked, so that its own change (a radio mark) does not
    // close the menus under the tracker's feet.
    bool fChoosing = false;
    // After a choice, input that was already on its way is held until the window has handled
    // the command, and is then handed to the window in its order: a press on the bar must
    // not open a menu that the command's rebuilding of the bar would close.
    bool fHolding = false;
    std::vector<std::unique_ptr<BMessage>> fHeld;
    // Lets the task that ends the hold find out whether the tracker still lives.
    std::shared_ptr<MenuTracker*> fSelf;
};

} // namespace BPrivate
