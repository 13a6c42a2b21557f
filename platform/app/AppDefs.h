// Message codes that the platform itself sends or understands.
#pragma once

#include <SupportDefs.h>

// FourCC packs four characters into one uint32 constant, so a code can be a BMessage's what and a
// case label; two equal codes in one switch would not compile.
enum : uint32
{
    B_QUIT_REQUESTED = FourCC("_QRQ"),
    B_ABOUT_REQUESTED = FourCC("_ABR"),
    B_READY_TO_RUN = FourCC("_RTR"),
    B_SIMPLE_DATA = FourCC("DATA"),
    B_MOUSE_DOWN = FourCC("_MDN"),
    B_MOUSE_UP = FourCC("_MUP"),
    B_MOUSE_MOVED = FourCC("_MMV"),
    B_MOUSE_WHEEL_CHANGED = FourCC("_MWC"),
    B_KEY_DOWN = FourCC("_KYD"),
    B_KEY_UP = FourCC("_KUP"),
    B_WINDOW_ACTIVATED = FourCC("_ACT"),
    B_WINDOW_MOVED = FourCC("_WMV"),
    B_WINDOW_RESIZED = FourCC("_WRS"),
    B_MINIMIZE = FourCC("_WMN"),
};
