// The About box: a modal window that shows the About picture until it is clicked.
#include "AboutWindow.h"

#include "PictureView.h"

#include <AppDefs.h>
#include <Screen.h>

AboutWindow::AboutWindow()
    : BWindow(BRect(100, 100, 500, 400), "Dimmerly!", B_MODAL_WINDOW_LOOK, B_MODAL_APP_WINDOW_FEEL,
              B_NOT_RESIZABLE | B_NOT_ZOOMABLE, B_CURRENT_WORKSPACE)
{
    BRect screen = BScreen(B_MAIN_SCREEN_ID).Frame();

    // Attaching the view sizes the window to the picture, so it is centred afterwards.
    PictureView* view = new PictureView(Bounds(), "AboutView", FourCC("PNG "), "QuadrelAbout.png");
    // The picture has soft edges that should lie over the view colour.
    view->SetDrawingMode(B_OP_OVER);
    AddChild(view);
    MoveTo((screen.Width() - Frame().Width()) / 2, (screen.Height() - Frame().Height()) / 2);
}

AboutWindow::~AboutWindow() = default;
