// MenuTracker: opening, moving through, choosing from and closing the menus of a bar.
#include <MenuTracker.h>

#include <AppDefs.h>
#include <AppPrivate.h>
#include <Application.h>
#include <InterfaceDefs.h>
#include <LooperRegistry.h>
#include <Menu.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <MenuWindow.h>
#include <Message.h>
#include <Screen.h>
#include <SeparatorItem.h>
#include <Window.h>

#include <algorithm>

namespace BPrivate {
namespace {

// An open submenu overlaps its parent's border by this much, so the two read as one.
constexpr float kSubmenuOverlap = 2;

void ClosePopup(int32 looperId)
{
    if (looperId == 0)
        return;
    // By way of the main thread: it may have chosen this popup for an event (while it held
    // the grab) and not yet posted it. Once the main thread runs this, that event is in the
    // popup's queue ahead of the quit, and comes back to the tracker instead of being lost.
    auto quit = [looperId](BLooper*) {
        LooperRegistry::Post(looperId, BMessage(B_QUIT_REQUESTED));
    };
    if (be_app == nullptr || LooperRegistry::PostTask(be_app->LooperId(), quit) != B_OK)
        quit(nullptr);
}

} // namespace

MenuTracker::MenuTracker(BMenuBar* bar) : fBar(bar), fSelf(std::make_shared<MenuTracker*>(this)) {}

MenuTracker::~MenuTracker()
{
    Stop();
    *fSelf = nullptr;
}

void MenuTracker::Open(int32 index, bool byKeyboard)
{
    if (fBar->Window() == nullptr)
        return;
    // From the mouse, the press on the title opens the menu.
    fPressOwned = !byKeyboard;
    OpenBarMenu(index, byKeyboard);
}

void MenuTracker::Stop()
{
    if (fLevels.empty())
        return;
    // Only our own grab is ours to clear; another bar's menu may have taken it since. The
    // pointers are compared, never followed: the popup may be on its way out. The grab goes
    // before the popups are told to quit, so that whatever the main thread still sent to
    // the first one is in its queue ahead of the quit and comes back here (as stale input).
    if (fLevels.size() > 1 && InputGrab() == fLevels[1].popup)
        ClearInputGrab();
    for (Level& level : fLevels)
        ClosePopup(level.looperId);
    fLevels.clear();
    fBar->SetSelectedTitle(-1);
}

void MenuTracker::Close()
{
    if (!IsTracking())
        return;
    Stop();
    // A popup may have taken the keyboard from the window on its way up (some X servers
    // give it to any window that is shown); give it back, as a window manager would.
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

void MenuTracker::HandleInput(const MenuInput& input, uint32 session)
{
    if (session == fSession && IsTracking()) {
        Dispatch(input);
        return;
    }
    if (IsTracking() || (input.what != B_MOUSE_DOWN && input.what != B_KEY_DOWN))
        return;
    // It waits its turn behind what the session's end has posted to the window (the chosen
    // item's message), as it would have had it reached the window itself.
    BWindow* window = fBar->Window();
    if (window == nullptr)
        return;
    std::shared_ptr<MenuTracker*> self = fSelf;
    LooperRegistry::PostTask(window->LooperId(), [self, input](BLooper*) {
        if (MenuTracker* live = *self)
            live->Replay(input);
    });
}

void MenuTracker::Replay(const MenuInput& input)
{
    // A menu opened in the meantime, by input that came the direct way: this is stale then.
    if (IsTracking() || fBar->Window() == nullptr)
        return;
    if (input.what == B_MOUSE_DOWN) {
        BPoint local = fBar->ConvertFromScreen(input.screenWhere);
        if (fBar->Bounds().Contains(local))
            fBar->MouseDown(local);
    } else if (input.what == B_KEY_DOWN) {
        BMessage keyDown(B_KEY_DOWN);
        keyDown.AddString("bytes", input.bytes.c_str());
        keyDown.AddInt32("key", input.key);
        keyDown.AddInt32("modifiers", int32(input.modifiers));
        fBar->HandleKeyDown(&keyDown);
    }
}

void MenuTracker::HandleWindowInput(const MenuInput& input)
{
    if (IsTracking())
        Dispatch(input);
}

void MenuTracker::Dispatch(const MenuInput& input)
{
    switch (input.what) {
    case B_MOUSE_DOWN:
        MouseDown(input.screenWhere);
        break;
    case B_MOUSE_MOVED:
        MouseMoved(input.screenWhere);
        break;
    case B_MOUSE_UP:
        MouseUp(input.screenWhere);
        break;
    case B_KEY_DOWN:
        KeyDown(input);
        break;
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
        if (title < 0 || (title == fLevels[0].selected && !fOpenedByPassing)) {
            Close();
            return;
        }
        if (title != fLevels[0].selected)
            OpenBarMenu(title, false);
        fOpenedByPassing = false;
        return;
    }
    MouseMoved(where);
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
        if (title >= 0 && title != fLevels[0].selected && IsSelectable(fLevels[0], title)) {
            OpenBarMenu(title, false);
            fOpenedByPassing = true;
        }
        return;
    }
    int32 index = EntryAt(level, where);
    if (!IsSelectable(fLevels[level], index))
        index = -1;
    bool keepsSubmenu =
        int32(fLevels.size()) > level + 1 && index >= 0 && index == fLevels[level].selected;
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
    if (!IsSelectable(fLevels[level], index))
        return;
    BMenuItem* item = fLevels[level].menu->ItemAt(index);
    if (item != nullptr && item->Submenu() == nullptr)
        Choose(item);
}

void MenuTracker::KeyDown(const MenuInput& input)
{
    if (input.bytes.size() != 1)
        return;
    int32 deepest = int32(fLevels.size()) - 1;
    Level& level = fLevels[deepest];
    switch (uint8(input.bytes[0])) {
    case B_ESCAPE:
        if (deepest <= 1)
            Close();
        else
            CloseLevelsAbove(deepest - 1);
        break;
    case B_UP_ARROW:
    case B_DOWN_ARROW: {
        int32 step = uint8(input.bytes[0]) == B_UP_ARROW ? -1 : 1;
        int32 next = NextSelectable(level, level.selected, step);
        if (next >= 0)
            Select(deepest, next);
        break;
    }
    case B_RIGHT_ARROW: {
        BMenuItem* item = SelectedItem(deepest);
        if (item != nullptr && item->Submenu() != nullptr) {
            OpenSubmenu(deepest, true);
            break;
        }
        int32 next = NextSelectable(fLevels[0], fLevels[0].selected, 1);
        if (next >= 0 && next != fLevels[0].selected)
            OpenBarMenu(next, true);
        break;
    }
    case B_LEFT_ARROW: {
        if (deepest > 1) {
            CloseLevelsAbove(deepest - 1);
            break;
        }
        int32 previous = NextSelectable(fLevels[0], fLevels[0].selected, -1);
        if (previous >= 0 && previous != fLevels[0].selected)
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
        if (input.key == B_F10_KEY)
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
    BPoint local = where - l.frame.LeftTop();
    for (int32 i = 0; i < int32(l.entries.size()); i++) {
        if (l.entries[i].frame.Contains(local))
            return i;
    }
    return -1;
}

bool MenuTracker::IsSelectable(const Level& level, int32 index) const
{
    if (index < 0 || index >= int32(level.entries.size()))
        return false;
    const MenuEntry& entry = level.entries[index];
    // Items cut off at the screen's edge cannot be reached.
    BPoint size(level.frame.Width(), level.frame.Height());
    // A bar title is only worth selecting when it has a menu to open.
    if (&level == &fLevels[0] && !entry.submenu)
        return false;
    return !entry.separator && entry.enabled && entry.frame.bottom <= size.y;
}

BMenuItem* MenuTracker::SelectedItem(int32 level) const
{
    const Level& l = fLevels[level];
    if (!IsSelectable(l, l.selected))
        return nullptr;
    return l.menu->ItemAt(l.selected);
}

int32 MenuTracker::NextSelectable(const Level& level, int32 from, int32 step) const
{
    int32 count = int32(level.entries.size());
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

int32 MenuTracker::KeyboardStart(const Level& level) const
{
    // A radio menu starts where its choice stands, so Enter keeps it.
    if (level.menu->IsRadioMode()) {
        for (int32 i = 0; i < int32(level.entries.size()); i++) {
            if (level.entries[i].marked && IsSelectable(level, i))
                return i;
        }
    }
    return NextSelectable(level, -1, 1);
}

void MenuTracker::Select(int32 level, int32 index)
{
    Level& l = fLevels[level];
    if (l.selected == index)
        return;
    l.selected = index;
    if (level == 0) {
        fBar->SetSelectedTitle(index);
        return;
    }
    LooperRegistry::PostTask(l.looperId, [index](BLooper* looper) {
        static_cast<MenuWindow*>(looper)->SetSelected(index);
    });
}

void MenuTracker::OpenSubmenu(int32 level, bool byKeyboard)
{
    BMenuItem* item = SelectedItem(level);
    if (item == nullptr || item->Submenu() == nullptr || !item->Submenu()->IsEnabled())
        return;
    CloseLevelsAbove(level);
    BMenu* submenu = item->Submenu();
    std::vector<MenuEntry> entries = submenu->Entries();
    Level next;
    next.menu = submenu;
    next.entries = entries;
    next.frame = PlaceMenu(submenu->ColumnBounds(), level, fLevels[level].selected);
    fLevels.push_back(next);
    fLevels.back().selected = byKeyboard ? KeyboardStart(fLevels.back()) : -1;
    OpenPopup(fLevels.back(), std::move(entries));
}

void MenuTracker::OpenBarMenu(int32 index, bool byKeyboard)
{
    BMenuItem* title = fBar->ItemAt(index);
    BWindow* window = fBar->Window();
    if (title == nullptr || window == nullptr || !title->IsEnabled())
        return;
    fOpenedByPassing = false;
    bool starting = !IsTracking();
    std::vector<int32> old;
    for (const Level& level : fLevels)
        old.push_back(level.looperId);

    // The bar is level 0, measured afresh: the window may have moved since the last time.
    Level bar;
    bar.menu = fBar;
    bar.frame = fBar->ConvertToScreen(fBar->Bounds());
    bar.entries = fBar->Entries();
    bar.selected = index;
    fLevels.clear();
    fLevels.push_back(bar);
    fBar->SetSelectedTitle(index);

    BMenu* menu = title->Submenu();
    if (menu != nullptr) {
        if (starting) {
            fSession++;
            window->MenusBeginning();
        }
        std::vector<MenuEntry> entries = menu->Entries();
        Level first;
        first.menu = menu;
        first.entries = entries;
        first.frame = PlaceMenu(menu->ColumnBounds(), 0, index);
        fLevels.push_back(first);
        fLevels.back().selected = byKeyboard ? KeyboardStart(fLevels.back()) : -1;
        OpenPopup(fLevels.back(), std::move(entries));
    }
    // The new popup holds the grab before the old ones go, so no event slips past.
    for (int32 id : old)
        ClosePopup(id);
    if (!IsTracking()) {
        // A title without a menu of its own: nothing to open, nothing to hold on to.
        fLevels.clear();
        fBar->SetSelectedTitle(-1);
    }
}

void MenuTracker::CloseLevelsAbove(int32 level)
{
    while (int32(fLevels.size()) > level + 1) {
        ClosePopup(fLevels.back().looperId);
        fLevels.pop_back();
    }
}

void MenuTracker::Choose(BMenuItem* item)
{
    // The item's message goes first, while the popup still holds the grab: anything the
    // person does after the menu closes then reaches the window after the command (a press
    // on the bar must not open a menu that the command's rebuilding of the bar would close).
    fChoosing = true;
    item->Invoke();
    fChoosing = false;
    // A change to the open menus during Invoke (the radio mark) was put off; they close now.
    Close();
}

BRect MenuTracker::PlaceMenu(const BRect& size, int32 level, int32 index) const
{
    const Level& parent = fLevels[level];
    BRect screen = BScreen().Frame();
    BRect item = parent.entries[index].frame.OffsetByCopy(parent.frame.left, parent.frame.top);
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
    // What still does not fit is cut at the screen's edge.
    float bottom = std::min(top + height, screen.bottom);
    float right = std::min(left + width, screen.right);
    return BRect(left, top, right, bottom);
}

void MenuTracker::OpenPopup(Level& level, std::vector<MenuEntry> entries)
{
    BWindow* window = fBar->Window();
    MenuWindow* popup = new MenuWindow(level.frame, level.menu->Name(), std::move(entries),
                                       level.selected, window->LooperId(), fSelf, fSession);
    level.popup = popup;
    level.looperId = popup->LooperId();
    // The first popup takes the grab; deeper ones leave it where it is.
    if (&level == &fLevels[1])
        SetInputGrab(popup);
    popup->Show();
}

} // namespace BPrivate
