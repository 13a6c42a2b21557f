// MenuWindow: the borderless popup that shows one open menu above the application's windows.
#pragma once

#include <MenuLook.h>
#include <Window.h>

#include <memory>
#include <vector>

namespace BPrivate {

class MenuTracker;
class MenuView;

// The popup only shows; the tracker on the menu bar's thread decides. Input that reaches the
// popup (all of it, while it holds the input grab) is posted back to the tracker, which the
// shared pointer names for as long as the tracker lives.
class MenuWindow : public BWindow
{
public:
    MenuWindow(BRect frame, const char* title, std::vector<MenuEntry> entries, int32 selected,
               int32 barLooperId, std::shared_ptr<MenuTracker*> tracker, uint32 session);

    void DispatchMessage(BMessage* message, BHandler* handler) override;
    // On the popup's thread.
    void SetSelected(int32 index);

private:
    MenuView* fView;
    int32 fBarLooperId;
    std::shared_ptr<MenuTracker*> fTracker;
    // The tracker's session this popup belongs to; its input carries it back.
    uint32 fSession;
};

} // namespace BPrivate
