// The hooks the two picture views share.
#include "PictureViewHooks.h"

#include <AppDefs.h>
#include <Bitmap.h>
#include <InterfaceDefs.h>
#include <Screen.h>
#include <TranslationUtils.h>
#include <View.h>
#include <Window.h>

#include <cstring>

namespace picture_view {

namespace {

// Pixels of the picture Read gives per unit of the window.
int32 PicturePixelsPerUnit()
{
    return BScreen(B_MAIN_SCREEN_ID).Scale() >= 2 ? 2 : 1;
}

// The picture's size in units: its bounds at scale 1, half its pixels for a twice-size one.
BRect UnitBounds(const BBitmap* picture)
{
    const int32 perUnit = PicturePixelsPerUnit();
    const int32 width = (picture->Bounds().IntegerWidth() + perUnit) / perUnit;
    const int32 height = (picture->Bounds().IntegerHeight() + perUnit) / perUnit;
    return BRect(0, 0, float(width - 1), float(height - 1));
}

} // namespace

std::string TwiceSizeName(const char* name)
{
    std::string twice(name);
    const char* dot = std::strrchr(name, '.');
    twice.insert(dot != nullptr && dot != name ? size_t(dot - name) : twice.size(), "@2x");
    return twice;
}

BBitmap* Read(uint32 type, const char* name)
{
    if (PicturePixelsPerUnit() == 1)
        return BTranslationUtils::GetBitmap(type, name);
    return BTranslationUtils::GetBitmap(type, TwiceSizeName(name).c_str());
}

void Attached(BView* view, const BBitmap* picture)
{
    view->MakeFocus(true);
    if (picture == nullptr)
        return;
    const BRect units = UnitBounds(picture);
    view->Window()->ResizeTo(units.Width(), units.Height());
}

void Draw(BView* view, const BBitmap* picture)
{
    if (picture == nullptr)
        return;
    if (PicturePixelsPerUnit() == 1)
        view->DrawBitmap(picture, BPoint(0, 0));
    else
        // Into half its pixel size in units: at scale 2 each of its pixels is one of the
        // display's.
        view->DrawBitmap(picture, picture->Bounds(), UnitBounds(picture));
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
