// What the About box's view and the win picture's view do alike: each sizes its window to its
// picture, draws it, and closes the window on a click or, for players without a mouse, on
// Enter, Escape or Space. On a display of two or more device pixels per unit they show the
// picture's twice-size version at the same size in units, so that it stays sharp.
#pragma once

#include <SupportDefs.h>

#include <string>

class BBitmap;
class BView;

namespace picture_view {

// The resource name of a picture's twice-size version: "@2x" before the extension
// ("QuadrelAbout@2x.png"), or at the end of a name without one.
std::string TwiceSizeName(const char* name);
// The picture for the display: the twice-size version at a scale of 2 and above, the named
// one otherwise; null when it cannot be read.
BBitmap* Read(uint32 type, const char* name);

// Takes the keys, so that they can close the window too, and sizes the window to the picture;
// without one the window keeps its first size and shows the view colour.
void Attached(BView* view, const BBitmap* picture);
void Draw(BView* view, const BBitmap* picture);
void CloseWindow(BView* view);
// Closes the window when the key is one that closes it; false for any other key.
bool CloseOnKey(BView* view, const char* bytes, int32 numBytes);

} // namespace picture_view
