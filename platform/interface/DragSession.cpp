// DragSession: the drag picture as a display overlay, and the drop posted to the window under it.
#include <DragSession.h>

#include <AppPrivate.h>
#include <Bitmap.h>
#include <LooperRegistry.h>
#include <Painter.h>
#include <RenderTypes.h>
#include <ScaledPicture.h>
#include <Window.h>

#include <atomic>
#include <cmath>

namespace BPrivate {

namespace {

std::atomic<int32> sNextDragId{1};

} // namespace

DragSession::DragSession(BWindow* source, BView* sourceView, const BMessage& message,
                         std::unique_ptr<BBitmap> bitmap, drawing_mode mode, BPoint grabPoint)
    : fSource(source), fSourceView(sourceView), fId(sNextDragId++), fMessage(message),
      fBitmap(std::move(bitmap)), fMode(mode), fGrab(grabPoint), fScale(DisplayScale())
{
    // The overlay is device pixels: the picture is scaled once, for the whole drag.
    if (fBitmap && fBitmap->IsValid() && fScale > 1)
        fBitmap = ScaleBitmap(*fBitmap, fScale);
    SetDragGrab(fSource, fId);
}

DragSession::~DragSession()
{
    if (fOverlayWindow)
        ClearOverlay(fOverlayWindow, kDragOverlayLayer);
    if (InputGrab() == fSource)
        ClearInputGrab();
}

void DragSession::MoveTo(BPoint screenPoint)
{
    if (!fBitmap || !fBitmap->IsValid())
        return;
    int32 id = WindowAt(screenPoint);
    if (id == 0) {
        if (fOverlayWindow)
            ClearOverlay(fOverlayWindow, kDragOverlayLayer);
        fOverlayWindow = 0;
        return;
    }
    BRect frame = WindowFrame(id);
    int x = int(std::lround((screenPoint.x - frame.left - fGrab.x) * float(fScale)));
    int y = int(std::lround((screenPoint.y - frame.top - fGrab.y) * float(fScale)));
    if (id == fOverlayWindow) {
        MoveOverlay(id, kDragOverlayLayer, x, y);
        return;
    }
    if (fOverlayWindow)
        ClearOverlay(fOverlayWindow, kDragOverlayLayer);
    fOverlayWindow = id;
    BRect bounds = fBitmap->Bounds();
    render::Surface image{static_cast<uint8_t*>(fBitmap->Bits()), bounds.IntegerWidth() + 1,
                          bounds.IntegerHeight() + 1, fBitmap->BytesPerRow()};
    SetOverlay(id, kDragOverlayLayer, &image, x, y, ToRenderMode(fMode));
}

void DragSession::Drop(BPoint screenPoint)
{
    int32 id = WindowAt(screenPoint);
    if (id == 0)
        return;
    int32 looperId = WindowLooper(id);
    if (looperId == 0)
        return;
    // The target window finds the view under the drop point itself, on its own thread.
    BMessage dropped(fMessage);
    dropped.SetDropped(true, screenPoint, fGrab);
    LooperRegistry::Post(looperId, dropped);
}

} // namespace BPrivate
