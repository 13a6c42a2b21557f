// Where the player keeps background pictures of their own, beside the shipped folder.
#pragma once

#include <String.h>

// The player's backgrounds folder, ending in "/": quadrel/backgrounds in the user's data
// folder ($XDG_DATA_HOME, else ~/.local/share). Empty when no home folder can be found.
BString UserBackgroundsPath();

// True when both paths reach one and the same existing folder.
bool IsSameFolder(const char* first, const char* second);
