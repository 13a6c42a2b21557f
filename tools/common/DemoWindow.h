// The demos' window: fixed in size, filled by one background view of a colour, and the
// application quits when it closes.
#pragma once

#include <AppDefs.h>
#include <Application.h>
#include <View.h>
#include <Window.h>

class DemoWindow : public BWindow
{
public:
    DemoWindow(BRect frame, const char* title, const char* backName, rgb_color backColor)
        : BWindow(frame, title, B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
                  B_NOT_RESIZABLE | B_ASYNCHRONOUS_CONTROLS),
          fBack(new BView(Bounds(), backName, B_FOLLOW_ALL_SIDES, B_WILL_DRAW))
    {
        fBack->SetViewColor(backColor);
        AddChild(fBack);
    }

    bool QuitRequested() override
    {
        be_app->PostMessage(B_QUIT_REQUESTED);
        return true;
    }

    // The view that fills the window, for the demo's own views.
    BView* Back() const { return fBack; }

private:
    BView* fBack;
};
