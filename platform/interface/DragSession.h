// DragSession: one drag and drop: the picture above the windows, then the drop delivery.
#pragma once

#include <GraphicsDefs.h>
#include <Message.h>
#include <Point.h>
#include <SupportDefs.h>

#include <memory>

class BBitmap;
class BView;
class BWindow;

namespace BPrivate {

// Lives in the source window from DragMessage until the button is released, or until the
// drag is called off without a drop (Escape, the source view leaving the window, a menu or a
// modal window opening). While it lives the source window holds the input grab, so every
// pointer step and the release reach it wherever the pointer is. The picture is shown as the
// display's overlay of the window under the pointer, never drawn into any window's own
// pixels.
class DragSession
{
public:
    DragSession(BWindow* source, BView* sourceView, const BMessage& message,
                std::unique_ptr<BBitmap> bitmap, drawing_mode mode, BPoint grabPoint);
    // Takes the picture off the screen, releases the grab and deletes the bitmap (and with it
    // the views in it).
    ~DragSession();
    DragSession(const DragSession&) = delete;
    DragSession& operator=(const DragSession&) = delete;

    const BMessage* Message() const { return &fMessage; }
    // Tells this drag's end apart from a later one's; never 0.
    int32 Id() const { return fId; }
    // The view that started the drag. The window ends the drag when that view leaves it, so
    // the pointer is good for as long as the drag lives.
    BView* SourceView() const { return fSourceView; }
    // Puts the picture under the pointer, held at the grab point.
    void MoveTo(BPoint screenPoint);
    // Posts a copy, marked dropped at the point, to the application window under it; over
    // no window nothing is delivered.
    void Drop(BPoint screenPoint);

private:
    BWindow* fSource;
    BView* fSourceView;
    int32 fId;
    BMessage fMessage;
    std::unique_ptr<BBitmap> fBitmap;
    drawing_mode fMode;
    BPoint fGrab;
    // Device pixels per unit of the display the drag is shown on.
    int fScale = 1;
    int32 fOverlayWindow = 0;
};

} // namespace BPrivate
