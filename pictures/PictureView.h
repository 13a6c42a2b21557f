// The view of the picture windows (the About box, the win picture): it sizes its window to
// its picture, draws it, and closes the window on a click or, for players without a mouse, on
// Enter, Escape or Space. On a display of two or more device pixels per unit it shows the
// picture's twice-size version at the same size in units, so that it stays sharp.
#pragma once

#include <View.h>

class BBitmap;

class PictureView : public BView
{
public:
    // type and name select the picture resource, e.g. 'JPEG' "QuadrelYouWin.jpg"; viewName
    // is the view's own name. Without a picture that can be read the window keeps its first
    // size and shows the view colour.
    PictureView(BRect frame, const char* viewName, uint32 type, const char* name);
    ~PictureView() override;

    // Takes the keys, so that they can close the window too, and sizes the window to the
    // picture.
    void AttachedToWindow() override;
    void Draw(BRect update) override;
    void MouseDown(BPoint where) override;
    void KeyDown(const char* bytes, int32 numBytes) override;

private:
    // The picture's size in units: its bounds at scale 1, half its pixels for a twice-size
    // one.
    BRect UnitBounds() const;
    void CloseWindow();

    // Pixels of the picture per unit of the window, as the picture was chosen.
    const int32 fPerUnit;
    BBitmap* fBitmap;
};
