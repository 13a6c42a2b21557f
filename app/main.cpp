// The program's entry: seeds the puzzle generator and runs the application.
#include "App.h"

#include <OS.h>

#include <cstdlib>

int main()
{
    // Only the low 32 bits of the microsecond clock make the seed.
    srand(uint32(uint64(system_time()) & 0xFFFFFFFFu));

    App app;
    app.Run();
    return 0;
}
