// The keys that close a picture window as a click does, for players without a mouse.
#pragma once

#include <InterfaceDefs.h>
#include <SupportDefs.h>

inline bool IsPictureCloseKey(const char* bytes, int32 numBytes)
{
    return numBytes == 1 && (bytes[0] == B_ENTER || bytes[0] == B_ESCAPE || bytes[0] == B_SPACE);
}
