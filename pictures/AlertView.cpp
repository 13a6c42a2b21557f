// The picture window's view: draws its resource picture, closes its window on a click.
#include "AlertView.h"

#include "PictureKeys.h"

#include <AppDefs.h>
#include <Bitmap.h>
#include <TranslationUtils.h>
#include <Window.h>

AlertView::AlertView(BRect frame, const char* name, int32 type)
    : BView(frame, "AlertView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
    SetViewColor(rgb_color{126, 126, 190, 255});
    fBitmap = BTranslationUtils::GetBitmap(uint32(type), name);
}

AlertView::~AlertView()
{
    delete fBitmap;
}

void AlertView::AttachedToWindow()
{
    // The keys come here, so that they can close the window too.
    MakeFocus(true);
    // Without a picture the window keeps its first size and shows the view colour.
    if (fBitmap == nullptr)
        return;
    Window()->ResizeTo(fBitmap->Bounds().Width(), fBitmap->Bounds().Height());
}

void AlertView::Draw(BRect update)
{
    (void)update;
    if (fBitmap != nullptr)
        DrawBitmap(fBitmap, BPoint(0, 0));
}

void AlertView::MouseDown(BPoint where)
{
    (void)where;
    Window()->PostMessage(B_QUIT_REQUESTED);
}

void AlertView::KeyDown(const char* bytes, int32 numBytes)
{
    if (IsPictureCloseKey(bytes, numBytes))
        Window()->PostMessage(B_QUIT_REQUESTED);
    else
        BView::KeyDown(bytes, numBytes);
}
