// InWindowMenuPopup: an open menu drawn inside its window, where windows cannot be placed.
#pragma once

#include <MenuPopup.h>
#include <SupportDefs.h>

#include <memory>

namespace BPrivate {

class PopupPixels;

// Where the display cannot put a popup at a place of its choosing (Wayland), the menu is an
// overlay of the bar's window: the display composes it above the window's pixels, which stay
// as they are, so taking it away shows what was under it. It is drawn on the bar window's
// thread like a popup window, and its input is the window's, which the tracker already has.
// Each menu has a layer of its own, later ones above, so a submenu covers its parent.
class InWindowMenuPopup : public MenuPopup
{
public:
    // frame in screen coordinates, inside the owner's content (the tracker keeps it there).
    InWindowMenuPopup(BWindow* owner, BRect frame);
    ~InWindowMenuPopup() override;

    InWindowMenuPopup(const InWindowMenuPopup&) = delete;
    InWindowMenuPopup& operator=(const InWindowMenuPopup&) = delete;

    void Show(const MenuColumn& column) override;

private:
    int32 fWindowId;
    int32 fLayer;
    // The left-top in the window's device pixels.
    int fX;
    int fY;
    std::unique_ptr<PopupPixels> fPixels;
};

} // namespace BPrivate
