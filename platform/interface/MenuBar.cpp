// BMenuBar: drawing the titles, opening their menus, and the bar's keyboard shortcuts.
#include <MenuBar.h>

#include <AppDefs.h>
#include <Errors.h>
#include <MenuItem.h>
#include <MenuTracker.h>
#include <Message.h>
#include <Window.h>

namespace look = BPrivate::menu_look;

// Connects a row of titles to the tracker that runs their open menus. A press on a title with a
// submenu, or F10, goes to the tracker's Open; a title without one, or a matching Ctrl shortcut,
// invokes its item directly. The tracker reports back through SetSelectedTitle, and Draw paints
// that title highlighted. Attaching makes the bar its window's key menu view; detaching stops the
// tracker first, then gives that role up.
BMenuBar::BMenuBar(BRect frame, const char* name, uint32 resizingMode, menu_layout layout,
                   bool resizeToFit)
    : BMenu(frame, name, resizingMode, B_WILL_DRAW, layout),
      fTracker(std::make_unique<BPrivate::MenuTracker>(this)), fResizeToFit(resizeToFit)
{
    SetViewColor(B_TRANSPARENT_COLOR);
    if (fResizeToFit)
        ResizeTo(frame.Width(), look::ItemHeight() - 1);
}

BMenuBar::~BMenuBar()
{
    // The tracker's destructor may call back to clear the selected title, so it must run while the
    // bar is still whole.
    fTracker.reset();
}

void BMenuBar::Draw(BRect)
{
    look::DrawBar(this, Entries(), fSelectedTitle);
}

void BMenuBar::MouseDown(BPoint where)
{
    // The hit test below reads item frames, which hold only once the items are laid out.
    LayoutItems();
    for (int32 i = 0; i < CountItems(); i++) {
        BMenuItem* item = ItemAt(i);
        if (!item->Frame().Contains(where) || !item->IsEnabled())
            continue;
        if (item->Submenu() != nullptr)
            fTracker->Open(i, false);
        else
            item->Invoke();
        return;
    }
}

void BMenuBar::AttachedToWindow()
{
    BMenu::AttachedToWindow();
    if (fResizeToFit) {
        // The right edge meets the parent's: a parent 399 wide and a left of 10 give 389.
        BRect parent = Parent() ? Parent()->Bounds() : Window()->Bounds();
        ResizeTo(parent.Width() - Frame().left, look::ItemHeight() - 1);
    }
    BPrivate::SetKeyMenuView(Window(), this, this);
}

void BMenuBar::DetachedFromWindow()
{
    fTracker->Stop();
    // Another bar may have taken over the window's keys since, and its registration must stay.
    if (Window() != nullptr && Window()->KeyMenuBar() == this)
        BPrivate::SetKeyMenuView(Window(), nullptr, nullptr);
    BMenu::DetachedFromWindow();
}

bool BMenuBar::IsTracking() const
{
    return fTracker->IsTracking();
}

void BMenuBar::OpenMenu(int32 index, bool byKeyboard)
{
    fTracker->Open(index, byKeyboard);
}

void BMenuBar::SetSelectedTitle(int32 index)
{
    if (index == fSelectedTitle)
        return;
    fSelectedTitle = index;
    Invalidate();
}

void BMenuBar::MenuChanged(BMenu* menu, bool)
{
    if (fTracker)
        fTracker->MenuChanged(menu);
    if (menu == this)
        Invalidate();
}

bool BMenuBar::HandleMenuKey(BMessage* keyDown)
{
    return HandleKeyDown(keyDown);
}

bool BMenuBar::HandleKeyDown(BMessage* keyDown)
{
    if (IsTracking())
        return false;
    const char* bytes = nullptr;
    // Only one-byte keys go on; a letter that takes two bytes in UTF-8 is left to others.
    if (keyDown->FindString("bytes", &bytes) != B_OK || bytes == nullptr || bytes[0] == 0 ||
        bytes[1] != 0)
        return false;
    int32 key = 0;
    int32 modifiers = 0;
    keyDown->FindInt32("key", &key);
    keyDown->FindInt32("modifiers", &modifiers);

    // Function keys share one byte, so the key code tells F10 from the rest.
    if (uint8(bytes[0]) == B_FUNCTION_KEY && key == B_F10_KEY) {
        for (int32 i = 0; i < CountItems(); i++) {
            BMenuItem* item = ItemAt(i);
            if (item->Submenu() != nullptr && item->IsEnabled()) {
                fTracker->Open(i, true);
                return true;
            }
        }
        return false;
    }
    // Letters and the arrows can be shortcuts; other key codes cannot.
    const uint8 code = uint8(bytes[0]);
    const bool arrow = code >= B_LEFT_ARROW && code <= B_DOWN_ARROW;
    // The arrow bytes lie below 0x20 among the control codes, hence their exception.
    if ((modifiers & B_COMMAND_KEY) == 0 || (code < 0x20 && !arrow))
        return false;
    BMenuItem* item = FindShortcut(bytes[0], uint32(modifiers));
    if (item == nullptr)
        return false;
    item->Invoke();
    return true;
}
