// The interface kit's entry points into the application's desktop.
#include <AppPrivate.h>

#include "Desktop.h"
#include "Reply.h"

#include <Application.h>
#include <OS.h>

#include <memory>
#include <mutex>

namespace BPrivate {

namespace {
// Registration has to hand back a window id, so it cannot do without a desktop: RegisterWindow
// comes through here and stops in the debugger when none exists. The window calls below test
// Desktop::Current() themselves and do nothing when it is null.
Desktop& Need()
{
    Desktop* desktop = Desktop::Current();
    if (!desktop)
        debugger("Programmer Error: windows need a BApplication");
    return *desktop;
}
} // namespace

int32 RegisterWindow(BWindow* window, BLooper* looper, const WindowTraits& traits)
{
    return Need().Register(window, looper, traits);
}

void UnregisterWindow(int32 id)
{
    // With no desktop the table that held the id is gone as well, so there is nothing left to
    // undo.
    if (Desktop* desktop = Desktop::Current())
        desktop->Unregister(id);
}

void ShowWindow(int32 id)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->Show(id, true);
}

void HideWindow(int32 id)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->Show(id, false);
}

void MoveWindow(int32 id, BPoint leftTop)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->Move(id, leftTop);
}

void ResizeWindow(int32 id, float width, float height)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->Resize(id, width, height);
}

void SetWindowTitle(int32 id, const char* title)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->SetTitle(id, title);
}

void ActivateWindow(int32 id)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->Activate(id);
}

BRect WindowFrame(int32 id)
{
    // Stays as BRect constructs it when there is no desktop or the id is gone, because
    // Desktop::Frame writes only when it finds the record.
    BRect frame;
    if (Desktop* desktop = Desktop::Current())
        desktop->Frame(id, &frame);
    return frame;
}

bool IsWindowShown(int32 id)
{
    Desktop* desktop = Desktop::Current();
    return desktop && desktop->IsShown(id);
}

void PresentFrame(int32 id, const render::Surface& frame, render::IntRect dirty)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->Present(id, frame, dirty);
}

void SetOverlay(int32 id, int32 layer, const render::Surface* image, int x, int y,
                render::Mode mode)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->SetOverlay(id, layer, image, x, y, mode);
}

void MoveOverlay(int32 id, int32 layer, int x, int y)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->MoveOverlay(id, layer, x, y);
}

void ClearOverlay(int32 id, int32 layer)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->ClearOverlay(id, layer);
}

bool CanPlaceWindows()
{
    Desktop* desktop = Desktop::Current();
    return desktop == nullptr || desktop->GetBackend().CanPlaceWindows();
}

void SetInputGrab(BWindow* target)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->SetGrab(target);
}

void SetDragGrab(BWindow* source, int32 dragId)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->SetGrab(source, dragId);
}

void ClearInputGrab()
{
    // A null target matches no window, so the grab becomes 0, and since nobody takes it over, a
    // drag that held it is not told.
    if (Desktop* desktop = Desktop::Current())
        desktop->SetGrab(nullptr);
}

BWindow* InputGrab()
{
    Desktop* desktop = Desktop::Current();
    return desktop ? desktop->Grab() : nullptr;
}

BRect ScreenFrame()
{
    Desktop* desktop = Desktop::Current();
    return desktop ? desktop->GetBackend().ScreenFrame() : BRect(0, 0, 1023, 767);
}

BRect WorkArea()
{
    Desktop* desktop = Desktop::Current();
    return desktop ? desktop->GetBackend().WorkArea() : BRect(0, 0, 1023, 767);
}

int DisplayScale()
{
    return Desktop::CurrentScale();
}

int32 WindowAt(BPoint screenPoint)
{
    Desktop* desktop = Desktop::Current();
    return desktop ? desktop->WindowAt(screenPoint) : 0;
}

int32 WindowLooper(int32 id)
{
    Desktop* desktop = Desktop::Current();
    return desktop ? desktop->LooperOf(id) : 0;
}

const void* CurrentDisplay()
{
    return Desktop::Current();
}

bool DisplayLendsPixels()
{
    Desktop* desktop = Desktop::Current();
    return desktop && desktop->GetBackend().LendsPixels();
}

void ShareWindowFrame(int32 id, std::shared_ptr<SharedFrame> frame)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->Frames().Share(id, std::move(frame));
}

void RequestWindowPixels(int32 id, int width, int height)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->RequestPixels(id, width, height);
}

void SetApplicationIcon(const std::vector<render::Surface>& sizes)
{
    if (Desktop* desktop = Desktop::Current())
        desktop->SetIcon(sizes);
}

void SetDesktopId(const char* id)
{
    if (Desktop::Current())
        debugger("Programmer Error: SetDesktopId after the application was made");
    // A null or empty id is passed over and leaves the current choice as it was.
    if (id && id[0])
        UseDesktopId(id);
}

bool ShowErrorBox(const char* title, const char* text)
{
    Desktop* desktop = Desktop::Current();
    return desktop && desktop->GetBackend().ShowErrorBox(title, text);
}

namespace {
// The clipboard while no display is open (tools and tests without an application).
std::mutex sClipboardMutex;
// Guarded by sClipboardMutex. Its text is not handed to the display's clipboard when an
// application starts: each call uses either this copy or the backend.
std::string sClipboard;
} // namespace

// Takes one of three paths: the process's own copy without a desktop, the backend directly on the
// main thread, or a queued task whose result the calling thread waits for.
std::string ClipboardText()
{
    Desktop* desktop = Desktop::Current();
    if (!desktop) {
        std::lock_guard<std::mutex> lock(sClipboardMutex);
        return sClipboard;
    }
    // The main thread must not take the queued path below: it would wait for a task that only it
    // can run, and hang.
    if (be_app != nullptr && be_app->IsLooperThread())
        return desktop->GetBackend().ClipboardText();
    // The string and the reply are shared between the caller and the task, so both live until the
    // last of them lets go. The task writes the text before it gives the reply, and the caller
    // reads it only after Await.
    auto text = std::make_shared<std::string>();
    auto done = std::make_shared<Reply>(0);
    desktop->RunOnMain([desktop, text, done] {
        *text = desktop->GetBackend().ClipboardText();
        done->Give(1);
    });
    // Blocks until the main loop next runs its tasks, so the caller must not hold a lock that the
    // main thread needs to get there.
    done->Await();
    return *text;
}

void SetClipboardText(const std::string& text)
{
    Desktop* desktop = Desktop::Current();
    if (!desktop) {
        std::lock_guard<std::mutex> lock(sClipboardMutex);
        sClipboard = text;
        return;
    }
    // The text is captured by value because the caller's string may be gone when the task runs.
    // Tasks run in the order queued, so a later read from the same window thread is queued behind
    // this write and sees it.
    desktop->RunOnMain([desktop, text] { desktop->GetBackend().SetClipboardText(text); });
}

} // namespace BPrivate
