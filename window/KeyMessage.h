// Reading the key of a B_KEY_DOWN message, as the game's windows take their keys.
#pragma once

#include <SupportDefs.h>

class BMessage;

// The key when the message's "bytes" hold one character of one byte (an arrow, Escape,
// Enter, a letter of ASCII); 0 when they hold none, several, or a longer character.
uint8 SingleByteKey(const BMessage* message);
// Whether its "modifiers" hold Command, Control or Option: such a chord belongs to the menus'
// shortcuts, not to play.
bool IsChord(const BMessage* message);
