// The game as the shipped program runs it, on a display backend that acts as if windows could
// not be placed, so that the menus open inside the game window under X as they do on Wayland.
// For the real-window tests only: nothing a player can set chooses this.
#include <App.h>
#include <AppPrivate.h>
#include <HeadlessTesting.h>
#include <Localization.h>
#include <OS.h>

#include <cstdlib>

int main()
{
    StartLocalization();
    srand(uint32(uint64(system_time()) & 0xFFFFFFFFu));
    BPrivate::SetDesktopId(QUADREL_APP_ID);
    BPrivate::UseSdlBackendWithoutPlacing();
    App app;
    app.Run();
    return 0;
}
