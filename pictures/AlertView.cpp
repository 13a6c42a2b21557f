// The picture window's view: draws its resource picture, closes its window on a click.
#include "AlertView.h"

#include "PictureViewHooks.h"

#include <Bitmap.h>

// The view reads its picture once, here, and owns it until the destructor; sizing, drawing and
// closing go through the shared picture_view functions, which skip sizing and drawing when the
// picture is null.
AlertView::AlertView(BRect frame, const char* name, int32 type)
    : BView(frame, "AlertView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
    SetViewColor(rgb_color{126, 126, 190, 255});
    fBitmap = picture_view::Read(uint32(type), name);
}

AlertView::~AlertView()
{
    delete fBitmap;
}

void AlertView::AttachedToWindow()
{
    picture_view::Attached(this, fBitmap);
}

void AlertView::Draw(BRect update)
{
    (void)update;
    picture_view::Draw(this, fBitmap);
}

void AlertView::MouseDown(BPoint where)
{
    (void)where;
    picture_view::CloseWindow(this);
}

void AlertView::KeyDown(const char* bytes, int32 numBytes)
{
    // Keys that do not close the window keep their default handling.
    if (!picture_view::CloseOnKey(this, bytes, numBytes))
        BView::KeyDown(bytes, numBytes);
}
