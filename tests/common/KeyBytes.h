// The bytes a press of a key sends, as the text the injected key events take.
#pragma once

#include <InterfaceDefs.h>

inline constexpr char kLeft[] = {char(B_LEFT_ARROW), 0};
inline constexpr char kRight[] = {char(B_RIGHT_ARROW), 0};
inline constexpr char kUp[] = {char(B_UP_ARROW), 0};
inline constexpr char kDown[] = {char(B_DOWN_ARROW), 0};
inline constexpr char kHome[] = {char(B_HOME), 0};
inline constexpr char kEnd[] = {char(B_END), 0};
inline constexpr char kBackspace[] = {char(B_BACKSPACE), 0};
inline constexpr char kDelete[] = {char(B_DELETE), 0};
inline constexpr char kTab[] = {char(B_TAB), 0};
inline constexpr char kEnter[] = {char(B_ENTER), 0};
inline constexpr char kEscape[] = {char(B_ESCAPE), 0};
