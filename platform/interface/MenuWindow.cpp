// MenuWindow: a popup window holding a MenuView, passing its input back to the tracker.
#include <MenuWindow.h>

#include <AppDefs.h>
#include <LooperRegistry.h>
#include <MenuTracker.h>
#include <MenuView.h>
#include <Message.h>

namespace BPrivate {

// Shows a copied list of menu entries in a borderless window and sends mouse and key-down input on
// to the bar's looper. Each such message is packed into a plain value and posted as a task, so the
// tracker is reached only on that looper's thread. Other messages, except key releases, take the
// normal BWindow path.
MenuWindow::MenuWindow(BRect frame, const char* title, std::vector<MenuEntry> entries,
                       int32 selected, int32 barLooperId, std::shared_ptr<MenuTracker*> tracker,
                       uint32 session)
    : BWindow(frame, title, B_NO_BORDER_WINDOW_LOOK, B_FLOATING_APP_WINDOW_FEEL,
              B_NOT_MOVABLE | B_NOT_RESIZABLE | B_NOT_CLOSABLE | B_NOT_ZOOMABLE | B_AVOID_FOCUS |
                  B_WILL_ACCEPT_FIRST_CLICK),
      fView(nullptr), fBarLooperId(barLooperId), fTracker(std::move(tracker)), fSession(session)
{
    // Bounds() starts at 0,0 as a child view needs; frame is the window's place on the screen.
    fView = new MenuView(Bounds(), std::move(entries), selected);
    AddChild(fView);
}

void MenuWindow::DispatchMessage(BMessage* message, BHandler* handler)
{
    switch (message->what) {
    case B_MOUSE_DOWN:
    case B_MOUSE_MOVED:
    case B_MOUSE_UP:
    case B_KEY_DOWN: {
        MenuInput input;
        input.what = message->what;
        // Lookup results go unchecked because mouse and key messages share this block and carry
        // different fields.
        message->FindPoint("screen_where", &input.screenWhere);
        message->FindInt32("buttons", &input.buttons);
        const char* bytes = nullptr;
        if (message->FindString("bytes", &bytes) == B_OK && bytes != nullptr)
            input.bytes = bytes;
        message->FindInt32("key", &input.key);
        int32 modifiers = 0;
        message->FindInt32("modifiers", &modifiers);
        input.modifiers = uint32(modifiers);
        // Local copies keep the task from capturing this, as the window may be gone when it runs.
        std::shared_ptr<MenuTracker*> tracker = fTracker;
        uint32 session = fSession;
        LooperRegistry::PostTask(fBarLooperId, [tracker, input, session](BLooper*) {
            // Read on the bar's thread, the only one that clears it.
            if (MenuTracker* live = *tracker)
                live->HandleInput(input, session);
        });
        return;
    }
    case B_KEY_UP:
        return;
    default:
        BWindow::DispatchMessage(message, handler);
    }
}

// Call with this window locked, since the view invalidates rows; going from 2 to -1 repaints only
// row 2.
void MenuWindow::SetSelected(int32 index)
{
    fView->SetSelected(index);
}

} // namespace BPrivate
