// InWindowMenuPopup: a menu as an overlay of the bar's window.
#include <InWindowMenuPopup.h>

#include <AppPrivate.h>
#include <MenuLook.h>
#include <PopupPixels.h>
#include <Window.h>

#include <atomic>
#include <cmath>

namespace BPrivate {

namespace {
// Layers in the order the menus opened: a bar menu opened while the old one still shows (the
// tracker swaps them without a gap) lies above it, as does a submenu above its parent.
std::atomic<int32> sNextLayer{1};
} // namespace

InWindowMenuPopup::InWindowMenuPopup(BWindow* owner, BRect frame)
    : fWindowId(owner->WindowId()), fLayer(sNextLayer.fetch_add(1)),
      fPixels(
          std::make_unique<PopupPixels>(BRect(0, 0, frame.Width(), frame.Height()), DisplayScale()))
{
    BPoint at = frame.LeftTop() - owner->Frame().LeftTop();
    int scale = fPixels->Scale();
    fX = int(std::lround(at.x)) * scale;
    fY = int(std::lround(at.y)) * scale;
}

InWindowMenuPopup::~InWindowMenuPopup()
{
    ClearOverlay(fWindowId, fLayer);
}

void InWindowMenuPopup::Show(const MenuColumn& column)
{
    menu_look::DrawColumn(fPixels->View(), column);
    render::Surface pixels = fPixels->Target();
    SetOverlay(fWindowId, fLayer, &pixels, fX, fY, render::Mode::Copy);
}

} // namespace BPrivate
