// MenuPopup: how one open menu is put on the screen, as the tracker sees it.
#pragma once

#include <Rect.h>

#include <memory>

class BWindow;

namespace BPrivate {

class MenuColumn;

// The tracker decides everything and only asks the popup to show the column as it is now;
// the popup takes no input of its own (the tracker gets it all from the bar's window). All
// calls come from the thread of the bar's window. Destroying the popup takes it away.
class MenuPopup
{
public:
    virtual ~MenuPopup() = default;
    // Draws the column and puts it on the screen; the first call shows the popup.
    virtual void Show(const MenuColumn& column) = 0;
};

// A popup for an open menu of the bar in owner, at frame (screen coordinates), named title.
std::unique_ptr<MenuPopup> OpenMenuPopup(BWindow* owner, BRect frame, const char* title);

} // namespace BPrivate
