// Reading the key of a B_KEY_DOWN message.
#include "KeyMessage.h"

#include <InterfaceDefs.h>
#include <Message.h>

uint8 SingleByteKey(const BMessage* message)
{
    const char* bytes = nullptr;
    // The second byte is looked at only when the first is not the terminator. A two-byte UTF-8
    // letter gives 0.
    if (message->FindString("bytes", &bytes) != B_OK || bytes == nullptr || bytes[0] == '\0' ||
        bytes[1] != '\0')
        return 0;
    return uint8(bytes[0]);
}

bool IsChord(const BMessage* message)
{
    // Without the field this stays 0, no chord; Shift alone is none either.
    int32 modifiers = 0;
    message->FindInt32("modifiers", &modifiers);
    return (modifiers & (B_COMMAND_KEY | B_CONTROL_KEY | B_OPTION_KEY)) != 0;
}
