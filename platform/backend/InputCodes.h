// The modifier bits and key codes that input messages carry (the values of InterfaceDefs.h).
#pragma once

#include <SupportDefs.h>

namespace BPrivate {

inline constexpr int32 kShiftKey = 0x1;
inline constexpr int32 kCommandKey = 0x2;  // Ctrl on Linux
inline constexpr int32 kControlKey = 0x4;
inline constexpr int32 kOptionKey = 0x40;  // Alt

inline constexpr char kBackspace = 0x08;
inline constexpr char kTab = 0x09;
inline constexpr char kEnter = 10;
inline constexpr char kFunctionKey = 0x10;
inline constexpr char kEscape = 0x1b;
inline constexpr char kLeftArrow = 0x1c;
inline constexpr char kRightArrow = 0x1d;
inline constexpr char kUpArrow = 0x1e;
inline constexpr char kDownArrow = 0x1f;
inline constexpr char kDelete = 0x7f;
inline constexpr char kHome = 0x01;
inline constexpr char kEnd = 0x04;
inline constexpr char kPageUp = 0x0b;
inline constexpr char kPageDown = 0x0c;

// The raw "key" of the function keys F1 to F12.
inline constexpr int32 kF1Key = 0x02;

} // namespace BPrivate
