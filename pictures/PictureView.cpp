// The picture windows' view.
#include "PictureView.h"

#include <AppDefs.h>
#include <Bitmap.h>
#include <InterfaceDefs.h>
#include <Screen.h>
#include <TranslationUtils.h>
#include <Window.h>

#include <cstring>
#include <string>

namespace {

// The resource name of a picture's twice-size version: "@2x" before the extension
// ("QuadrelAbout@2x.png"), or at the end of a name without one.
std::string TwiceSizeName(const char* name)
{
    std::string twice(name);
    const char* dot = std::strrchr(name, '.');
    twice.insert(dot != nullptr && dot != name ? size_t(dot - name) : twice.size(), "@2x");
    return twice;
}

} // namespace

PictureView::PictureView(BRect frame, const char* viewName, uint32 type, const char* name)
    : BView(frame, viewName, B_FOLLOW_ALL_SIDES, B_WILL_DRAW),
      // The twice-size version at a scale of 2 and above, the named one otherwise.
      fPerUnit(BScreen(B_MAIN_SCREEN_ID).Scale() >= 2 ? 2 : 1)
{
    SetViewColor(rgb_color{126, 126, 190, 255});
    if (fPerUnit == 1)
        fBitmap = BTranslationUtils::GetBitmap(type, name);
    else
        fBitmap = BTranslationUtils::GetBitmap(type, TwiceSizeName(name).c_str());
}

PictureView::~PictureView()
{
    delete fBitmap;
}

BRect PictureView::UnitBounds() const
{
    const int32 width = (fBitmap->Bounds().IntegerWidth() + fPerUnit) / fPerUnit;
    const int32 height = (fBitmap->Bounds().IntegerHeight() + fPerUnit) / fPerUnit;
    return BRect(0, 0, float(width - 1), float(height - 1));
}

void PictureView::AttachedToWindow()
{
    MakeFocus(true);
    if (fBitmap == nullptr)
        return;
    const BRect units = UnitBounds();
    Window()->ResizeTo(units.Width(), units.Height());
}

void PictureView::Draw(BRect update)
{
    (void)update;
    if (fBitmap == nullptr)
        return;
    if (fPerUnit == 1)
        DrawBitmap(fBitmap, BPoint(0, 0));
    else
        // Into half its pixel size in units: at scale 2 each of its pixels is one of the
        // display's.
        DrawBitmap(fBitmap, fBitmap->Bounds(), UnitBounds());
}

void PictureView::MouseDown(BPoint where)
{
    (void)where;
    CloseWindow();
}

void PictureView::KeyDown(const char* bytes, int32 numBytes)
{
    if (numBytes != 1 || (bytes[0] != B_ENTER && bytes[0] != B_ESCAPE && bytes[0] != B_SPACE)) {
        BView::KeyDown(bytes, numBytes);
        return;
    }
    CloseWindow();
}

void PictureView::CloseWindow()
{
    Window()->PostMessage(B_QUIT_REQUESTED);
}
