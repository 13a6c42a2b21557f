// The program's entry: seeds the puzzle generator and runs the application.
#include "App.h"
#include "Localization.h"
#include "Options.h"

#include <AppPrivate.h>
#include <OS.h>

#include <cstdlib>

int main(int argc, char* argv[])
{
    // Before anything builds a text, so that every text is in the player's language.
    StartLocalization();
    // --help and --version answer and end; any other command line opens the game as none does.
    if (int status = AnswerOptions(argc, argv); status >= 0)
        return status;

    // Only the low 32 bits of the microsecond clock make the seed.
    srand(uint32(uint64(system_time()) & 0xFFFFFFFFu));

    // The windows carry the desktop file's id, which ties them to the menu entry.
    BPrivate::SetDesktopId(QUADREL_APP_ID);
    App app;
    app.Run();
    return 0;
}
