// BMenuItem: one entry of a menu, a label that sends a message or opens a submenu.
#pragma once

#include <Rect.h>
#include <SupportDefs.h>

#include <string>

class BMenu;
class BMessage;

// An item belongs to at most one menu, which owns it. Deleting an item takes it out of its
// menu first, and deletes its submenu with it. All calls are made with the window of the
// item's menu bar locked (or before the bar is attached), like any view call.
class BMenuItem
{
public:
    // The item owns message. The shortcut is a letter (or an arrow's B_*_ARROW byte) that goes
    // with Ctrl (the command key); modifiers may add B_SHIFT_KEY.
    BMenuItem(const char* label, BMessage* message, char shortcut = 0, uint32 modifiers = 0);
    // The item shows the submenu's name and owns the submenu.
    explicit BMenuItem(BMenu* submenu, BMessage* message = nullptr);
    virtual ~BMenuItem();

    BMenuItem(const BMenuItem&) = delete;
    BMenuItem& operator=(const BMenuItem&) = delete;

    const char* Label() const;
    void SetLabel(const char* label);

    BMessage* Message() const { return fMessage; }
    // Takes message and deletes the old one.
    void SetMessage(BMessage* message);
    uint32 Command() const;

    char Shortcut(uint32* modifiers = nullptr) const;
    void SetShortcut(char shortcut, uint32 modifiers);

    // In a radio menu, marking one item unmarks the others.
    void SetMarked(bool marked);
    bool IsMarked() const { return fMarked; }
    void SetEnabled(bool enabled);
    bool IsEnabled() const;

    BMenu* Submenu() const { return fSubmenu; }
    BMenu* Menu() const { return fMenu; }
    // Where the item lies in its menu, once the menu has laid its items out.
    BRect Frame() const { return fFrame; }

    // Posts a copy of the message (the item's own when message is null) to the window of the
    // menu bar that the item hangs under; in a radio menu it marks the item first. B_BAD_VALUE
    // without a message, B_NO_INIT when the item is not under an attached menu bar.
    virtual status_t Invoke(BMessage* message = nullptr);

private:
    friend class BMenu;

    void Changed();

    std::string fLabel;
    BMessage* fMessage = nullptr;
    BMenu* fSubmenu = nullptr;
    BMenu* fMenu = nullptr;
    char fShortcut = 0;
    uint32 fModifiers = 0;
    bool fMarked = false;
    bool fEnabled = true;
    BRect fFrame;
};
