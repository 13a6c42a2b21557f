// A modal window that shows one picture from the resources until it is clicked.
#include "ImageAlert.h"

#include "PictureView.h"

#include <Screen.h>

ImageAlert::ImageAlert(const char* name, int32 type)
    : BWindow(BRect(100, 100, 500, 400), "", B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL,
              B_NOT_RESIZABLE | B_NOT_ZOOMABLE, B_CURRENT_WORKSPACE)
{
    BRect screen = BScreen(B_MAIN_SCREEN_ID).Frame();

    // Attaching the view sizes the window to the picture, so it is centred afterwards.
    AddChild(new PictureView(Bounds(), "AlertView", uint32(type), name));
    MoveTo((screen.Width() - Frame().Width()) / 2, (screen.Height() - Frame().Height()) / 2);
}

ImageAlert::~ImageAlert() = default;
