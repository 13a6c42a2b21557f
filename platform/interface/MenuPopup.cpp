// MenuPopup: which kind of popup an open menu gets on this display.
#include <MenuPopup.h>

#include <AppPrivate.h>
#include <InWindowMenuPopup.h>
#include <MenuPopupWindow.h>

namespace BPrivate {

std::unique_ptr<MenuPopup> OpenMenuPopup(BWindow* owner, BRect frame, const char* title)
{
    if (!CanPlaceWindows())
        return std::make_unique<InWindowMenuPopup>(owner, frame);
    return std::make_unique<MenuPopupWindow>(owner, frame, title);
}

} // namespace BPrivate
