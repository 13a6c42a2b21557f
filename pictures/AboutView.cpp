// The About box's view: draws the About picture over the view colour, closes on a click.
#include "AboutView.h"

#include "PictureKeys.h"

#include <AppDefs.h>
#include <Bitmap.h>
#include <TranslationUtils.h>
#include <Window.h>

AboutView::AboutView(BRect frame) : BView(frame, "AboutView", B_FOLLOW_ALL_SIDES, B_WILL_DRAW)
{
    SetViewColor(rgb_color{126, 126, 190, 255});
    fBitmap = BTranslationUtils::GetBitmap(FourCC("PNG "), "QuadrelAbout.png");
    // The picture has soft edges that should lie over the view colour.
    SetDrawingMode(B_OP_OVER);
}

AboutView::~AboutView()
{
    delete fBitmap;
}

void AboutView::AttachedToWindow()
{
    // The keys come here, so that they can close the window too.
    MakeFocus(true);
    // Without a picture the window keeps its first size and shows the view colour.
    if (fBitmap == nullptr)
        return;
    Window()->ResizeTo(fBitmap->Bounds().Width(), fBitmap->Bounds().Height());
}

void AboutView::Draw(BRect update)
{
    (void)update;
    if (fBitmap != nullptr)
        DrawBitmap(fBitmap, BPoint(0, 0));
}

void AboutView::MouseDown(BPoint where)
{
    (void)where;
    Window()->PostMessage(B_QUIT_REQUESTED);
}

void AboutView::KeyDown(const char* bytes, int32 numBytes)
{
    if (IsPictureCloseKey(bytes, numBytes))
        Window()->PostMessage(B_QUIT_REQUESTED);
    else
        BView::KeyDown(bytes, numBytes);
}
