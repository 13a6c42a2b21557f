// What the About box's view and the win picture's view do alike: each sizes its window to its
// picture, draws it, and closes the window on a click or, for players without a mouse, on
// Enter, Escape or Space.
#pragma once

#include <SupportDefs.h>

class BBitmap;
class BView;

namespace picture_view {

// Takes the keys, so that they can close the window too, and sizes the window to the picture;
// without one the window keeps its first size and shows the view colour.
void Attached(BView* view, const BBitmap* picture);
void Draw(BView* view, const BBitmap* picture);
void CloseWindow(BView* view);
// Closes the window when the key is one that closes it; false for any other key.
bool CloseOnKey(BView* view, const char* bytes, int32 numBytes);

} // namespace picture_view
