// MenuPopupWindow: registers a popup under the bar window's looper and presents its drawing.
#include <MenuPopupWindow.h>

#include <AppPrivate.h>
#include <MenuColumn.h>
#include <MenuLook.h>
#include <View.h>
#include <ViewHost.h>
#include <Window.h>
#include <WindowTraits.h>

#include <cmath>
#include <vector>

namespace BPrivate {

// The popup's pixels and the one view that draws the menu into them, at once, in device
// pixels: like a bitmap's views, but at the display's scale.
class PopupPixels : public OffscreenViewHost
{
public:
    PopupPixels(BRect bounds, int scale)
        : fScale(scale), fWidth((int(std::ceil(bounds.Width())) + 1) * scale),
          fHeight((int(std::ceil(bounds.Height())) + 1) * scale),
          fPixels(size_t(fWidth) * size_t(fHeight), 0xff000000u), fRoot(MakeRoot(bounds, this)),
          fView(new BView(bounds, "menu", B_FOLLOW_NONE, B_WILL_DRAW))
    {
        fRoot->AddChild(fView);
    }

    ~PopupPixels() override
    {
        fRoot->RemoveChild(fView);
        delete fView;
    }

    BView* View() const { return fView; }

    render::Surface Target() override
    {
        return {reinterpret_cast<uint8_t*>(fPixels.data()), fWidth, fHeight, fWidth * 4};
    }
    int Scale() const override { return fScale; }

private:
    int fScale;
    int fWidth;
    int fHeight;
    std::vector<uint32_t> fPixels;
    std::unique_ptr<BView> fRoot;
    BView* fView;
};

std::unique_ptr<MenuPopup> OpenMenuPopup(BWindow* owner, BRect frame, const char* title)
{
    return std::make_unique<MenuPopupWindow>(owner, frame, title);
}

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
