// The game's settings: the message gPreferences, its file and the lock that guards it,
// and the pulling of a window frame onto the main screen.
#pragma once

#include <Locker.h>
#include <Message.h>
#include <Point.h>
#include <Rect.h>
#include <SupportDefs.h>

// Constructed before gPreferences and destroyed after it.
extern BLocker prefsLock;
extern BMessage gPreferences;

// Replaces gPreferences with the message in the file. B_ERROR for a null path (without
// taking the lock); otherwise the status of opening or reading the file. A file that does
// not hold a whole, valid message leaves gPreferences as it was, and the next save to that
// path keeps it beside the new one as PATH.damaged.
status_t LoadPreferences(const char* path);

// Writes gPreferences to the file, replacing it as a whole: a failed save leaves the old
// file and says why on standard error, naming the file. B_ERROR for a null path (without
// taking the lock).
status_t SavePreferences(const char* path);

// Moves and clips a frame so that it lies on the main screen: shifts it right/down when
// its left/top is negative, then clips what is too large. Null does nothing.
void ConstrainWindowFrameToScreen(BRect* frame);

// Moves a frame left and up, keeping its size, until its right edge lies at or before the
// main screen's right edge − 5 and its bottom at or before its bottom edge − 5; never past
// left 5 and top 15, so a frame larger than the screen stands at (5, 15). A frame that fits
// stays. Null does nothing.
void KeepWindowFrameOnScreen(BRect* frame);

// Where the game window goes for a remembered corner: the window's frame at the corner,
// through ConstrainWindowFrameToScreen, then KeepWindowFrameOnScreen at the window's own
// size. Corners of any size, however far off, give a place on the screen.
BPoint PlaceWindowFrame(const BRect& frame, BPoint corner);
