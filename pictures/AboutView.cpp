// The About box's view: draws the About picture over the view colour, closes on a click.
#include "AboutView.h"

#include "PictureViewHooks.h"

#include <AppDefs.h>
#include <Bitmap.h>

AboutView::AboutView(BRect frame) : BView(frame, "AboutView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
    SetViewColor(rgb_color{126, 126, 190, 255});
    fBitmap = picture_view::Read(FourCC("PNG "), "QuadrelAbout.png");
    // The picture has soft edges that should lie over the view colour.
    SetDrawingMode(B_OP_OVER);
}

AboutView::~AboutView()
{
    delete fBitmap;
}

void AboutView::AttachedToWindow()
{
    picture_view::Attached(this, fBitmap);
}

void AboutView::Draw(BRect update)
{
    (void)update;
    picture_view::Draw(this, fBitmap);
}

void AboutView::MouseDown(BPoint where)
{
    (void)where;
    picture_view::CloseWindow(this);
}

void AboutView::KeyDown(const char* bytes, int32 numBytes)
{
    if (!picture_view::CloseOnKey(this, bytes, numBytes))
        BView::KeyDown(bytes, numBytes);
}
