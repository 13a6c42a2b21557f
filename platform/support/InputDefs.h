// The values input messages carry: mouse buttons, modifier bits, the bytes of keys without a
// character of their own and the function keys' codes. They live below the kits because the
// display backend produces them and the application routes them; the interface kit
// (InterfaceDefs.h) passes them on to the program.
#pragma once

#include <SupportDefs.h>

// ---- Mouse ----
enum : uint32
{
    B_PRIMARY_MOUSE_BUTTON = 1,
    B_SECONDARY_MOUSE_BUTTON = 2,
    B_TERTIARY_MOUSE_BUTTON = 4,
};

// ---- Keys ----
// Modifier bits of the "modifiers" field. The command key is Ctrl on Linux.
enum : uint32
{
    B_SHIFT_KEY = 0x1,
    B_COMMAND_KEY = 0x2,
    B_CONTROL_KEY = 0x4,
    B_OPTION_KEY = 0x40,
};

// One-byte "bytes" of keys that have no character of their own.
enum : uint8
{
    B_HOME = 0x01,
    B_END = 0x04,
    B_BACKSPACE = 0x08,
    B_TAB = 0x09,
    B_ENTER = 10,
    B_RETURN = 10,
    B_PAGE_UP = 0x0b,
    B_PAGE_DOWN = 0x0c,
    // The bytes of every function key; "key" tells which one it is.
    B_FUNCTION_KEY = 0x10,
    B_ESCAPE = 0x1b,
    B_LEFT_ARROW = 0x1c,
    B_RIGHT_ARROW = 0x1d,
    B_UP_ARROW = 0x1e,
    B_DOWN_ARROW = 0x1f,
    B_SPACE = 0x20,
    B_DELETE = 0x7f,
};

// The "key" of the function keys.
enum : int32
{
    B_F1_KEY = 0x02,
    B_F2_KEY,
    B_F3_KEY,
    B_F4_KEY,
    B_F5_KEY,
    B_F6_KEY,
    B_F7_KEY,
    B_F8_KEY,
    B_F9_KEY,
    B_F10_KEY,
    B_F11_KEY,
    B_F12_KEY,
    B_PAUSE_KEY = 0x22,
};
