// The screen of a test's own: null in the program; the headless test library alone sets it
// (BPrivate::SetScreenFrameProvider), so that BScreen::Frame asks it instead of the display.
#pragma once

#include <Rect.h>

#include <atomic>

namespace BPrivate {

using ScreenFrameProvider = BRect (*)();
extern std::atomic<ScreenFrameProvider> gScreenFrameProvider;

} // namespace BPrivate
