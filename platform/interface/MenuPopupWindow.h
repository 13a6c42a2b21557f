// MenuPopupWindow: an open menu as a borderless popup window without a thread of its own.
#pragma once

#include <Bitmap.h>
#include <MenuPopup.h>
#include <SupportDefs.h>

#include <memory>

class BView;

namespace BPrivate {

// A window of the desktop that belongs to the looper of the bar's window: it is drawn on that
// thread, into a bitmap whose pixels are presented as the window's, and its input reaches
// that window (which holds the input grab while a menu is open), so nothing hops threads.
class MenuPopupWindow : public MenuPopup
{
public:
    MenuPopupWindow(BWindow* owner, BRect frame, const char* title);
    ~MenuPopupWindow() override;

    MenuPopupWindow(const MenuPopupWindow&) = delete;
    MenuPopupWindow& operator=(const MenuPopupWindow&) = delete;

    void Show(const MenuColumn& column) override;

private:
    int32 fId = 0;
    bool fShown = false;
    BBitmap fPixels;
    // Owned by fPixels.
    BView* fView = nullptr;
};

} // namespace BPrivate
