// The game's settings: the message gPreferences, its file and the lock that guards it,
// and the pulling of a window frame onto the main screen.
#pragma once

#include <Locker.h>
#include <Message.h>
#include <Rect.h>
#include <SupportDefs.h>

// Constructed before gPreferences and destroyed after it.
extern BLocker prefsLock;
extern BMessage gPreferences;

// Replaces gPreferences with the message in the file. B_ERROR for a null path (without
// taking the lock); otherwise the status of opening or reading the file. A file that does
// not hold a whole, valid message leaves gPreferences as it was.
status_t LoadPreferences(const char* path);

// Writes gPreferences to the file, replacing it as a whole: a failed save leaves the old
// file. B_ERROR for a null path (without taking the lock).
status_t SavePreferences(const char* path);

// Moves and clips a frame so that it lies on the main screen: shifts it right/down when
// its left/top is negative, then clips what is too large. Null does nothing.
void ConstrainWindowFrameToScreen(BRect* frame);
