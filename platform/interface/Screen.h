// The main screen's frame, as the display backend reports it.
#pragma once

#include <Rect.h>
#include <SupportDefs.h>

struct screen_id
{
    int32 id;
};
inline constexpr screen_id B_MAIN_SCREEN_ID = {0};

class BScreen
{
public:
    explicit BScreen(screen_id id = B_MAIN_SCREEN_ID) { (void)id; }

    bool IsValid() const { return true; }
    // The frame of the main screen as the display reports it; 0, 0, 1023, 767 while no
    // application has opened one.
    BRect Frame() const;
    // The part of the frame the desktop leaves to windows, without its panels and docks, where
    // it publishes one; else the frame. A test's own screen has no panels.
    BRect WorkArea() const;
    // Whether windows go where they are put on this screen: false where the compositor places
    // every window itself (Wayland), so that a program neither restores nor corrects a place.
    // True while no application has opened a display.
    bool CanPlaceWindows() const;
    // Device pixels per unit of the display, 1 to 4 (our addition): what everything drawn is
    // multiplied by, so that a picture with a finer version can choose it. 1 while no
    // application has opened a display.
    int32 Scale() const;
};
