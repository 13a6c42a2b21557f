// The lock order's check: the places of the locks this thread holds, a bit each.
#include "OrderedMutex.h"

#include <OS.h>

namespace BPrivate {

namespace {
thread_local uint32 tHeld = 0;
}

void OrderedMutex::Enter()
{
    // Any bit at this place or above: the same lock again, or one that comes later.
    if ((tHeld & ~(fBit - 1)) != 0)
        debugger("Programmer Error: a lock taken out of the order in docs/architecture.md");
    tHeld |= fBit;
}

void OrderedMutex::Leave()
{
    tHeld &= ~fBit;
}

} // namespace BPrivate
