// BMenuItem: label, message, shortcut and marks of one menu entry, and sending its message.
#include <MenuItem.h>

#include <Errors.h>
#include <Menu.h>
#include <Message.h>
#include <Window.h>

// A null label becomes an empty string, so Label() is never null and FindItem can pass it straight
// to strcmp.
BMenuItem::BMenuItem(const char* label, BMessage* message, char shortcut, uint32 modifiers)
    : fLabel(label ? label : ""), fMessage(message), fShortcut(shortcut), fModifiers(modifiers)
{
}

BMenuItem::BMenuItem(BMenu* submenu, BMessage* message)
    : fLabel(submenu && submenu->Name() ? submenu->Name() : ""), fMessage(message),
      fSubmenu(submenu)
{
    // The back link lets the submenu find its parent menu and ask whether it is enabled.
    if (fSubmenu != nullptr)
        fSubmenu->fSuperitem = this;
}

BMenuItem::~BMenuItem()
{
    // RemoveItem also reports the change, so it runs while the item is still whole.
    if (fMenu != nullptr)
        fMenu->RemoveItem(this);
    if (fSubmenu != nullptr) {
        // The submenu must not reach back into this half-destroyed item.
        fSubmenu->fSuperitem = nullptr;
        delete fSubmenu;
    }
    delete fMessage;
}

const char* BMenuItem::Label() const
{
    return fLabel.c_str();
}

void BMenuItem::SetLabel(const char* label)
{
    fLabel = label ? label : "";
    // A label's width affects the layout, so the menu must be measured again.
    if (fMenu != nullptr)
        fMenu->ItemsChanged(true);
}

void BMenuItem::SetMessage(BMessage* message)
{
    // Setting the same message again must do nothing, or the delete below would free the message
    // being kept.
    if (message == fMessage)
        return;
    delete fMessage;
    fMessage = message;
}

uint32 BMenuItem::Command() const
{
    return fMessage ? fMessage->what : 0;
}

char BMenuItem::Shortcut(uint32* modifiers) const
{
    if (modifiers != nullptr)
        *modifiers = fModifiers;
    return fShortcut;
}

void BMenuItem::SetShortcut(char shortcut, uint32 modifiers)
{
    fShortcut = shortcut;
    fModifiers = modifiers;
    // The shortcut's text takes up column width too.
    if (fMenu != nullptr)
        fMenu->ItemsChanged(true);
}

void BMenuItem::SetMarked(bool marked)
{
    // The others' flags are cleared directly, so one Changed() covers them all. Unmarking skips
    // this step and can leave a radio menu with no mark.
    if (marked && fMenu != nullptr && fMenu->IsRadioMode()) {
        for (int32 i = 0; i < fMenu->CountItems(); i++) {
            BMenuItem* other = fMenu->ItemAt(i);
            if (other != this)
                other->fMarked = false;
        }
    }
    fMarked = marked;
    Changed();
}

void BMenuItem::SetEnabled(bool enabled)
{
    fEnabled = enabled;
    Changed();
}

bool BMenuItem::IsEnabled() const
{
    // A disabled menu disables the items inside it.
    return fEnabled && (fMenu == nullptr || fMenu->IsEnabled());
}

status_t BMenuItem::Invoke(BMessage* message)
{
    BMessage* sent = message ? message : fMessage;
    // Marking comes before the message check, so a radio item without a message still takes the
    // mark although B_BAD_VALUE is returned.
    if (fMenu != nullptr && fMenu->IsRadioMode())
        SetMarked(true);
    if (sent == nullptr)
        return B_BAD_VALUE;
    // The window is found through the root of the menu tree, so an item deep in a submenu reaches
    // the bar's window.
    BWindow* window = fMenu ? fMenu->TargetWindow() : nullptr;
    if (window == nullptr)
        return B_NO_INIT;
    // The window itself handles menu commands, not whichever view has the focus.
    return window->PostMessage(sent, window);
}

void BMenuItem::Changed()
{
    // Marks and enabled state don't alter sizes, as the check mark's gutter is reserved in every
    // column.
    if (fMenu != nullptr)
        fMenu->ItemsChanged(false);
}
