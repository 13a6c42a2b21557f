// The hooks the two picture views share.
#include "PictureViewHooks.h"

#include <AppDefs.h>
#include <Bitmap.h>
#include <InterfaceDefs.h>
#include <View.h>
#include <Window.h>

namespace picture_view {

// Stateless functions that work on the view and picture passed in and take ownership of neither.
void Attached(BView* view, const BBitmap* picture)
{
    // Focus comes before the null check, so keys can close even a window without a picture.
    view->MakeFocus(true);
    if (picture == nullptr)
        return;
    // Both sides count width as pixels minus one: a picture 400 pixels wide passes 399.
    view->Window()->ResizeTo(picture->Bounds().Width(), picture->Bounds().Height());
}

void Draw(BView* view, const BBitmap* picture)
{
    if (picture != nullptr)
        view->DrawBitmap(picture, BPoint(0, 0));
}

void CloseWindow(BView* view)
{
    view->Window()->PostMessage(B_QUIT_REQUESTED);
}

bool CloseOnKey(BView* view, const char* bytes, int32 numBytes)
{
    if (numBytes != 1 || (bytes[0] != B_ENTER && bytes[0] != B_ESCAPE && bytes[0] != B_SPACE))
        return false;
    CloseWindow(view);
    return true;
}

} // namespace picture_view
