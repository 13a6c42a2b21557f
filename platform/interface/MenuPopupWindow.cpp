// MenuPopupWindow: registers a popup under the bar window's looper and presents its drawing.
#include <MenuPopupWindow.h>

#include <AppPrivate.h>
#include <MenuColumn.h>
#include <MenuLook.h>
#include <View.h>
#include <Window.h>
#include <WindowTraits.h>

namespace BPrivate {

namespace {

BRect ContentBounds(BRect frame)
{
    return BRect(0, 0, frame.Width(), frame.Height());
}

} // namespace

std::unique_ptr<MenuPopup> OpenMenuPopup(BWindow* owner, BRect frame, const char* title)
{
    return std::make_unique<MenuPopupWindow>(owner, frame, title);
}

MenuPopupWindow::MenuPopupWindow(BWindow* owner, BRect frame, const char* title)
    : fPixels(ContentBounds(frame), B_RGB32, true)
{
    WindowTraits traits;
    traits.frame = frame;
    traits.title = title ? title : "";
    traits.borderless = true;
    traits.popup = true;
    traits.resizable = false;
    // No window of its own: the desktop posts what it would tell the popup to the owner.
    fId = RegisterWindow(nullptr, owner, traits);
    fView = new BView(ContentBounds(frame), "menu", B_FOLLOW_NONE, B_WILL_DRAW);
    fPixels.AddChild(fView);
}

MenuPopupWindow::~MenuPopupWindow()
{
    UnregisterWindow(fId);
}

void MenuPopupWindow::Show(const MenuColumn& column)
{
    if (!fPixels.IsValid())
        return;
    fPixels.Lock();
    menu_look::DrawColumn(fView, column);
    fPixels.Unlock();
    if (!fShown) {
        fShown = true;
        ShowWindow(fId);
    }
    BRect bounds = fPixels.Bounds();
    render::Surface frame{static_cast<uint8_t*>(fPixels.Bits()), bounds.IntegerWidth() + 1,
                          bounds.IntegerHeight() + 1, fPixels.BytesPerRow()};
    PresentFrame(fId, frame, frame.Bounds());
}

} // namespace BPrivate
