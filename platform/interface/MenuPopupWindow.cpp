// MenuPopupWindow: registers a popup under the bar window's looper and presents its drawing.
#include <MenuPopupWindow.h>

#include <AppPrivate.h>
#include <MenuColumn.h>
#include <MenuLook.h>
#include <PopupPixels.h>
#include <Window.h>
#include <WindowTraits.h>

namespace BPrivate {

MenuPopupWindow::MenuPopupWindow(BWindow* owner, BRect frame, const char* title)
    : fPixels(
          std::make_unique<PopupPixels>(BRect(0, 0, frame.Width(), frame.Height()), DisplayScale()))
{
    WindowTraits traits;
    traits.frame = frame;
    traits.title = title ? title : "";
    traits.borderless = true;
    traits.popup = true;
    traits.resizable = false;
    // No window of its own: the desktop posts what it would tell the popup to the owner.
    fId = RegisterWindow(nullptr, owner, traits);
}

MenuPopupWindow::~MenuPopupWindow()
{
    UnregisterWindow(fId);
}

void MenuPopupWindow::Show(const MenuColumn& column)
{
    menu_look::DrawColumn(fPixels->View(), column);
    if (!fShown) {
        fShown = true;
        ShowWindow(fId);
    }
    render::Surface frame = fPixels->Target();
    PresentFrame(fId, frame, frame.Bounds());
}

} // namespace BPrivate
