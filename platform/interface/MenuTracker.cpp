// MenuTracker: opening, moving through, scrolling, choosing from and closing a bar's menus.
#include <MenuTracker.h>

#include <AppDefs.h>
#include <AppPrivate.h>
#include <InterfaceDefs.h>
#include <Looper.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Message.h>
#include <Screen.h>
#include <Window.h>

#include <algorithm>
#include <cstring>

namespace BPrivate {
namespace {

// An open submenu overlaps its parent's border by this much, so the two read as one.
constexpr float kSubmenuOverlap = 2;
// Items one notch of the wheel scrolls.
constexpr float kWheelItems = 3;

} // namespace

MenuTracker::MenuTracker(BMenuBar* bar) : fBar(bar), fSelf(std::make_shared<MenuTracker*>(this)) {}

MenuTracker::~MenuTracker()
{
    Stop();
    fHolding = false;
    fHeld.clear();
    ReleaseWindow();
    *fSelf = nullptr;
}

void MenuTracker::Open(int32 index, bool byKeyboard)
{
    if (fBar->Window() == nullptr)
        return;
    // From the mouse, the press on the title opens the menu.
    fPressOwned = !byKeyboard;
    fKeyboardLed = byKeyboard;
    // Where the window last saw the pointer, so that its resting there is recognised.
    fPointer = fBar->Window()->ConvertToScreen(fBar->Window()->LastMousePosition());
    fPointerKnown = true;
    OpenBarMenu(index, byKeyboard);
}

void MenuTracker::Stop()
{
    if (fLevels.empty())
        return;
    // The popups go before the grab: input the desktop still routes meanwhile goes to the
    // window by the grab, or finds no popup.
    fLevels.clear();
    fBar->SetSelectedTitle(-1);
    ReleaseWindow();
}

void MenuTracker::ReleaseWindow()
{
    if (fWindow == nullptr || IsTracking())
        return;
    // Only our own grab is ours to clear; another bar's menu may have taken it since.
    if (InputGrab() == fWindow)
        ClearInputGrab();
    if (fHolding)
        return;
    SetMenuTracker(fWindow, nullptr);
    fWindow = nullptr;
}

void MenuTracker::Close()
{
    if (!IsTracking())
        return;
    Stop();
    // Some X servers give the keyboard to any window that is shown, a popup too; give it
    // back, as a window manager would.
    if (BWindow* window = fBar->Window())
        window->Activate();
}

void MenuTracker::MenuChanged(BMenu* menu)
{
    if (fChoosing)
        return;
    for (const Level& level : fLevels) {
        if (level.menu == menu) {
            Stop();
            return;
        }
    }
}

void MenuTracker::HandleInput(const BMessage* message)
{
    if (fHolding) {
        fHeld.push_back(std::make_unique<BMessage>(*message));
        return;
    }
    if (!IsTracking())
        return;
    BPoint where;
    bool mouse = message->FindPoint("screen_where", &where) == B_OK;
    if (mouse) {
        bool resting = message->what == B_MOUSE_MOVED && fPointerKnown && where == fPointer;
        if (resting && fKeyboardLed)
            return;
        fPointer = where;
        fPointerKnown = true;
        if (message->what != B_MOUSE_WHEEL_CHANGED)
            fKeyboardLed = false;
    }
    switch (message->what) {
    case B_MOUSE_DOWN:
        MouseDown(where);
        break;
    case B_MOUSE_MOVED:
        MouseMoved(where);
        break;
    case B_MOUSE_UP:
        MouseUp(where);
        break;
    case B_MOUSE_WHEEL_CHANGED: {
        float delta = 0;
        if (mouse && message->FindFloat("be:wheel_delta_y", &delta) == B_OK)
            Wheel(where, delta);
        break;
    }
    case B_KEY_DOWN: {
        fKeyboardLed = true;
        const char* bytes = nullptr;
        int32 key = 0;
        message->FindInt32("key", &key);
        if (message->FindString("bytes", &bytes) == B_OK && bytes != nullptr)
            KeyDown(bytes, key);
        break;
    }
    default:
        break;
    }
}

void MenuTracker::MouseDown(BPoint where)
{
    fPressOwned = true;
    int32 level = LevelAt(where);
    if (level < 0) {
        // A click outside every menu closes them and is used up: it does not reach the
        // window underneath.
        Close();
        return;
    }
    if (level == 0) {
        int32 title = EntryAt(0, where);
        // A click on the open title closes it, unless the pointer has only just opened it
        // by passing over: then the click is what the person meant to open it with.
        if (title < 0 || (title == fLevels[0].column.Selected() && !fOpenedByPassing)) {
            Close();
            return;
        }
        if (title != fLevels[0].column.Selected())
            OpenBarMenu(title, false);
        fOpenedByPassing = false;
        return;
    }
    // A press on an arrow row scrolls a page; its release chooses nothing, though an item
    // may have come under it.
    switch (PartAt(level, where)) {
    case MenuColumn::Part::kScrollUp:
        fPressOwned = false;
        ScrollLevel(level, -fLevels[level].column.Page());
        return;
    case MenuColumn::Part::kScrollDown:
        fPressOwned = false;
        ScrollLevel(level, fLevels[level].column.Page());
        return;
    default:
        MouseMoved(where);
        return;
    }
}

void MenuTracker::MouseMoved(BPoint where)
{
    int32 level = LevelAt(where);
    if (level < 0) {
        // Off every menu the deepest one drops its highlight, unless it leads to an open
        // submenu that the pointer may be on its way to.
        int32 deepest = int32(fLevels.size()) - 1;
        if (deepest >= 1)
            Select(deepest, -1);
        return;
    }
    if (level == 0) {
        int32 title = EntryAt(0, where);
        if (title >= 0 && title != fLevels[0].column.Selected() && IsSelectable(0, title)) {
            OpenBarMenu(title, false);
            fOpenedByPassing = true;
        }
        return;
    }
    // Over an arrow row nothing is highlighted; a press there scrolls.
    int32 index = EntryAt(level, where);
    if (!IsSelectable(level, index))
        index = -1;
    bool keepsSubmenu = int32(fLevels.size()) > level + 1 && index >= 0 &&
                        index == fLevels[level].column.Selected();
    if (!keepsSubmenu)
        CloseLevelsAbove(level);
    Select(level, index);
    if (!keepsSubmenu && index >= 0)
        OpenSubmenu(level, false);
}

void MenuTracker::MouseUp(BPoint where)
{
    bool owned = fPressOwned;
    fPressOwned = false;
    int32 level = LevelAt(where);
    if (level < 1 || !owned)
        return;
    int32 index = EntryAt(level, where);
    if (!IsSelectable(level, index))
        return;
    BMenuItem* item = fLevels[level].menu->ItemAt(index);
    if (item != nullptr && item->Submenu() == nullptr)
        Choose(item);
}

void MenuTracker::Wheel(BPoint where, float delta)
{
    int32 level = LevelAt(where);
    if (level >= 1)
        ScrollLevel(level, delta * kWheelItems * menu_look::ItemHeight());
}

void MenuTracker::ScrollLevel(int32 level, float dy)
{
    Level& l = fLevels[level];
    if (!l.column.ScrollBy(dy))
        return;
    // What was under the pointer has moved away; its submenu goes with it.
    CloseLevelsAbove(level);
    int32 under = fPointerKnown && LevelAt(fPointer) == level ? EntryAt(level, fPointer) : -1;
    l.column.SetSelected(IsSelectable(level, under) ? under : -1);
    l.popup->Show(l.column);
}

void MenuTracker::KeyDown(const char* bytes, int32 key)
{
    if (std::strlen(bytes) != 1)
        return;
    int32 deepest = int32(fLevels.size()) - 1;
    switch (uint8(bytes[0])) {
    case B_ESCAPE:
        if (deepest <= 1)
            Close();
        else
            CloseLevelsAbove(deepest - 1);
        break;
    case B_UP_ARROW:
    case B_DOWN_ARROW: {
        int32 step = uint8(bytes[0]) == B_UP_ARROW ? -1 : 1;
        int32 next = NextSelectable(deepest, fLevels[deepest].column.Selected(), step);
        if (next >= 0)
            Select(deepest, next, true);
        break;
    }
    case B_RIGHT_ARROW: {
        BMenuItem* item = SelectedItem(deepest);
        if (item != nullptr && item->Submenu() != nullptr) {
            OpenSubmenu(deepest, true);
            break;
        }
        int32 next = NextSelectable(0, fLevels[0].column.Selected(), 1);
        if (next >= 0 && next != fLevels[0].column.Selected())
            OpenBarMenu(next, true);
        break;
    }
    case B_LEFT_ARROW: {
        if (deepest > 1) {
            CloseLevelsAbove(deepest - 1);
            break;
        }
        int32 previous = NextSelectable(0, fLevels[0].column.Selected(), -1);
        if (previous >= 0 && previous != fLevels[0].column.Selected())
            OpenBarMenu(previous, true);
        break;
    }
    case B_ENTER:
    case B_SPACE: {
        BMenuItem* item = SelectedItem(deepest);
        if (item == nullptr)
            break;
        if (item->Submenu() != nullptr)
            OpenSubmenu(deepest, true);
        else
            Choose(item);
        break;
    }
    case B_FUNCTION_KEY:
        if (key == B_F10_KEY)
            Close();
        break;
    default:
        break;
    }
}

int32 MenuTracker::LevelAt(BPoint where) const
{
    for (int32 i = int32(fLevels.size()) - 1; i >= 0; i--) {
        if (fLevels[i].frame.Contains(where))
            return i;
    }
    return -1;
}

int32 MenuTracker::EntryAt(int32 level, BPoint where) const
{
    const Level& l = fLevels[level];
    return l.column.EntryAt(where - l.frame.LeftTop());
}

MenuColumn::Part MenuTracker::PartAt(int32 level, BPoint where) const
{
    const Level& l = fLevels[level];
    return l.column.PartAt(where.y - l.frame.top);
}

bool MenuTracker::IsSelectable(int32 level, int32 index) const
{
    const std::vector<MenuEntry>& entries = fLevels[level].column.Entries();
    if (index < 0 || index >= int32(entries.size()))
        return false;
    const MenuEntry& entry = entries[index];
    // A bar title is only worth selecting when it has a menu to open.
    if (level == 0 && !entry.submenu)
        return false;
    return !entry.separator && entry.enabled;
}

BMenuItem* MenuTracker::SelectedItem(int32 level) const
{
    int32 selected = fLevels[level].column.Selected();
    if (!IsSelectable(level, selected))
        return nullptr;
    return fLevels[level].menu->ItemAt(selected);
}

int32 MenuTracker::NextSelectable(int32 level, int32 from, int32 step) const
{
    int32 count = int32(fLevels[level].column.Entries().size());
    if (count == 0)
        return -1;
    // From no selection, Down starts at the first item and Up at the last.
    int32 index = from;
    if (index < 0)
        index = step > 0 ? -1 : count;
    for (int32 tries = 0; tries < count; tries++) {
        index = (index + step + count) % count;
        if (IsSelectable(level, index))
            return index;
    }
    return -1;
}

int32 MenuTracker::KeyboardStart(int32 level) const
{
    // A radio menu starts where its choice stands, so Enter keeps it.
    const Level& l = fLevels[level];
    if (l.menu->IsRadioMode()) {
        const std::vector<MenuEntry>& entries = l.column.Entries();
        for (int32 i = 0; i < int32(entries.size()); i++) {
            if (entries[i].marked && IsSelectable(level, i))
                return i;
        }
    }
    return NextSelectable(level, -1, 1);
}

void MenuTracker::Select(int32 level, int32 index, bool reveal)
{
    Level& l = fLevels[level];
    if (l.column.Selected() == index)
        return;
    l.column.SetSelected(index);
    if (level == 0) {
        fBar->SetSelectedTitle(index);
        return;
    }
    // The keyboard's highlight is always in sight; the pointer's is where the pointer is.
    if (reveal)
        l.column.Reveal(index);
    l.popup->Show(l.column);
}

void MenuTracker::OpenSubmenu(int32 level, bool byKeyboard)
{
    BMenuItem* item = SelectedItem(level);
    if (item == nullptr || item->Submenu() == nullptr || !item->Submenu()->IsEnabled())
        return;
    CloseLevelsAbove(level);
    BMenu* submenu = item->Submenu();
    PushMenu(submenu, PlaceMenu(submenu->ColumnBounds(), level, fLevels[level].column.Selected()),
             byKeyboard);
}

void MenuTracker::OpenBarMenu(int32 index, bool byKeyboard)
{
    BMenuItem* title = fBar->ItemAt(index);
    BWindow* window = fBar->Window();
    if (title == nullptr || window == nullptr || !title->IsEnabled())
        return;
    fOpenedByPassing = false;
    bool starting = !IsTracking();
    if (fWindow == nullptr) {
        // From now on the window's input is the menus': the grab brings all of it to the
        // window, which hands it here. Taking the grab ends a drag the window was running.
        fWindow = window;
        SetMenuTracker(window, this);
        SetInputGrab(window);
    }
    // The old popups go once the new one shows, so the screen never shows no menu between.
    std::vector<Level> old = std::move(fLevels);
    fLevels.clear();

    // The bar is level 0, measured afresh: the window may have moved since the last time.
    Level bar;
    bar.menu = fBar;
    bar.frame = fBar->ConvertToScreen(fBar->Bounds());
    bar.column = MenuColumn(fBar->Entries(), bar.frame.Height(), bar.frame.Height());
    bar.column.SetSelected(index);
    fLevels.push_back(std::move(bar));
    fBar->SetSelectedTitle(index);

    if (BMenu* menu = title->Submenu()) {
        if (starting)
            window->MenusBeginning();
        PushMenu(menu, PlaceMenu(menu->ColumnBounds(), 0, index), byKeyboard);
    }
    old.clear();
    if (!IsTracking()) {
        // A title without a menu of its own: nothing to open, nothing to hold on to.
        fLevels.clear();
        fBar->SetSelectedTitle(-1);
        ReleaseWindow();
    }
}

void MenuTracker::PushMenu(BMenu* menu, BRect frame, bool byKeyboard)
{
    Level level;
    level.menu = menu;
    level.frame = frame;
    level.column = MenuColumn(menu->Entries(), menu->ColumnBounds().Height(), frame.Height());
    level.popup = OpenMenuPopup(fBar->Window(), frame, menu->Name());
    fLevels.push_back(std::move(level));
    Level& added = fLevels.back();
    if (byKeyboard) {
        int32 start = KeyboardStart(int32(fLevels.size()) - 1);
        added.column.SetSelected(start);
        added.column.Reveal(start);
    }
    added.popup->Show(added.column);
}

void MenuTracker::CloseLevelsAbove(int32 level)
{
    while (int32(fLevels.size()) > level + 1)
        fLevels.pop_back();
}

void MenuTracker::Choose(BMenuItem* item)
{
    fChoosing = true;
    item->Invoke();
    fChoosing = false;
    // Input that is already queued behind the choice waits until the window has taken the
    // command (which the Invoke put in its queue ahead of the task below).
    fHolding = true;
    std::shared_ptr<MenuTracker*> self = fSelf;
    status_t posted = fWindow->PostTask([self] {
        MenuTracker* tracker = *self;
        if (tracker == nullptr)
            return;
        tracker->fHolding = false;
        std::vector<std::unique_ptr<BMessage>> held = std::move(tracker->fHeld);
        BWindow* window = tracker->fWindow;
        tracker->ReleaseWindow();
        for (std::unique_ptr<BMessage>& message : held) {
            // The window may hand later ones back here: one of them opened a menu.
            window->DispatchMessage(message.get(), window);
        }
    });
    if (posted != B_OK) {
        fHolding = false;
        fHeld.clear();
    }
    // A change to the open menus during Invoke (the radio mark) was put off; they close now.
    Close();
}

BRect MenuTracker::PlaceMenu(const BRect& size, int32 level, int32 index) const
{
    const Level& parent = fLevels[level];
    // Menus open inside their window where the display cannot place them; then the window's
    // content is the room they have.
    BRect screen = CanPlaceWindows() ? BScreen().Frame() : fBar->Window()->Frame();
    BRect item = parent.column.ShownFrame(index).OffsetByCopy(parent.frame.left, parent.frame.top);
    float width = size.Width();
    float height = size.Height();
    float left;
    float top;
    if (level == 0) {
        left = item.left;
        top = parent.frame.bottom + 1;
        left = std::min(left, screen.right - width);
    } else {
        // Beside the item, on the right unless that leaves the screen, then on the left.
        left = parent.frame.right - kSubmenuOverlap;
        top = item.top - menu_look::kColumnInset;
        if (left + width > screen.right)
            left = parent.frame.left + kSubmenuOverlap - width;
        top = std::min(top, screen.bottom - height);
    }
    left = std::max(left, screen.left);
    top = std::max(top, screen.top);
    // What still does not fit scrolls inside the screen's height.
    float bottom = std::min(top + height, screen.bottom);
    float right = std::min(left + width, screen.right);
    return BRect(left, top, right, bottom);
}

} // namespace BPrivate
