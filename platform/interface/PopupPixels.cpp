// PopupPixels: the pixels an open menu is drawn into before it is put on screen.
#include <PopupPixels.h>

#include <View.h>

#include <cmath>

namespace BPrivate {

PopupPixels::PopupPixels(BRect bounds, int scale)
    : fScale(scale), fWidth((int(std::ceil(bounds.Width())) + 1) * scale),
      fHeight((int(std::ceil(bounds.Height())) + 1) * scale),
      fPixels(size_t(fWidth) * size_t(fHeight), 0xff000000u), fRoot(MakeRoot(bounds, this)),
      fView(new BView(bounds, "menu", B_FOLLOW_NONE, B_WILL_DRAW))
{
    fRoot->AddChild(fView);
}

PopupPixels::~PopupPixels()
{
    fRoot->RemoveChild(fView);
    delete fView;
}

render::Surface PopupPixels::Target()
{
    return render::Surface::Over(fPixels.data(), fWidth, fHeight);
}

} // namespace BPrivate
