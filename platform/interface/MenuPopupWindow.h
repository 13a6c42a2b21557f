// MenuPopupWindow: an open menu as a borderless popup window without a thread of its own.
#pragma once

#include <MenuPopup.h>
#include <SupportDefs.h>

#include <memory>

namespace BPrivate {

class PopupPixels;

// A window of the desktop that belongs to the looper of the bar's window: it is drawn on that
// thread, into pixels of its own at the display's scale, which are presented as the window's,
// and its input reaches that window (which holds the input grab while a menu is open), so
// nothing hops threads.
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
    std::unique_ptr<PopupPixels> fPixels;
};

} // namespace BPrivate
