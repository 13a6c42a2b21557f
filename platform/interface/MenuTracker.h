// MenuTracker: the open menus of one menu bar, and what the mouse and the keys do to them.
#pragma once

#include <MenuLook.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

#include <memory>
#include <string>
#include <vector>

class BMenu;
class BMenuBar;
class BMenuItem;

namespace BPrivate {

class MenuWindow;

// One input event as the tracker needs it, copied out of the message on the popup's thread.
struct MenuInput
{
    uint32 what = 0;
    BPoint screenWhere;
    int32 buttons = 0;
    std::string bytes;
    int32 key = 0;
    uint32 modifiers = 0;
};

// Lives on the menu bar's window thread and is used there only, with that window locked.
// Level 0 is the bar; each open menu adds a level with a popup window that shows a copy of
// its items. While a menu is open the first popup holds the application's input grab and
// passes every mouse and key event back here, so a click anywhere (also outside every menu)
// reaches the tracker.
class MenuTracker
{
public:
    explicit MenuTracker(BMenuBar* bar);
    ~MenuTracker();

    MenuTracker(const MenuTracker&) = delete;
    MenuTracker& operator=(const MenuTracker&) = delete;

    bool IsTracking() const { return fLevels.size() > 1; }
    // The number of the running session, or of the last one; a new one starts each time a
    // menu opens while none was open.
    uint32 Session() const { return fSession; }
    // Opens the bar's menu at index; from the keyboard its first item is selected.
    void Open(int32 index, bool byKeyboard);
    // Closes every open menu; nothing is chosen.
    void Stop();
    // Stop, when the person closed the menus: the bar's window gets the keyboard back.
    void Close();
    // Input that reached a popup of the given session. A popup may still pass on input that
    // reached it just before its session ended, while the bar's window already has the next
    // events: such input never acts on a later session. With no menu open it is taken as the
    // bar's window would have taken it (a press on a title, F10, a shortcut), as that is
    // where it would have gone a moment later.
    void HandleInput(const MenuInput& input, uint32 session);
    // Input that reached the bar's own window while a menu is open (it left the main thread
    // before the popup took the grab).
    void HandleWindowInput(const MenuInput& input);
    // A menu changed while open: its copy is stale, so everything closes.
    void MenuChanged(BMenu* menu);

private:
    struct Level
    {
        BMenu* menu = nullptr;
        int32 selected = -1;
        int32 looperId = 0; // the popup's; 0 for the bar
        // Only compared, never followed: the popup runs and quits on its own thread.
        const MenuWindow* popup = nullptr;
        BRect frame; // screen coordinates
        std::vector<MenuEntry> entries;
    };

    void Dispatch(const MenuInput& input);
    // Input of an ended session, taken as the bar's window takes it.
    void Replay(const MenuInput& input);
    void MouseDown(BPoint where);
    void MouseMoved(BPoint where);
    void MouseUp(BPoint where);
    void KeyDown(const MenuInput& input);

    // The deepest level whose frame holds the point, or -1.
    int32 LevelAt(BPoint where) const;
    // The entry of a level under a screen point, or -1.
    int32 EntryAt(int32 level, BPoint where) const;
    bool IsSelectable(const Level& level, int32 index) const;
    BMenuItem* SelectedItem(int32 level) const;
    int32 NextSelectable(const Level& level, int32 from, int32 step) const;
    // The item a menu opened from the keyboard starts on.
    int32 KeyboardStart(const Level& level) const;

    void Select(int32 level, int32 index);
    // Opens the submenu of the selected item of level as level + 1.
    void OpenSubmenu(int32 level, bool byKeyboard);
    void OpenBarMenu(int32 index, bool byKeyboard);
    void CloseLevelsAbove(int32 level);
    void Choose(BMenuItem* item);
    BRect PlaceMenu(const BRect& size, int32 level, int32 index) const;
    // Shows level's menu in a new popup, from a copy of its entries.
    void OpenPopup(Level& level, std::vector<MenuEntry> entries);

    BMenuBar* fBar;
    std::vector<Level> fLevels;
    // The open bar menu came up because the pointer moved onto its title.
    bool fOpenedByPassing = false;
    // The button held now went down on a title or in the menus: its release may choose. A
    // press made elsewhere (a drag that a key opening the menus cut short) chooses nothing.
    bool fPressOwned = false;
    uint32 fSession = 0;
    // Set while a chosen item is invoked, so that its own change (a radio mark) does not
    // close the menus under the tracker's feet.
    bool fChoosing = false;
    // The popups hold a copy of this to reach the tracker; it is cleared (on the bar's
    // thread, where it is also read) when the tracker goes.
    std::shared_ptr<MenuTracker*> fSelf;
};

} // namespace BPrivate
