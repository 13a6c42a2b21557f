// The demo's views: the four drawing modes side by side, and cells to drag a tile between.
#pragma once

#include <View.h>

// Draws a tile-like face (four triangles to the centre, bordered diagonals, a blended rim,
// digits) into view over rect, whose left-top must be 0, 0.
void DrawDemoTile(BView* view, BRect rect, const int digits[4]);

// Rectangles, triangles, lines of pen sizes 1 and 3 and bold text, all in one drawing mode,
// over stripes so that the blending modes show.
class ModeView : public BView
{
public:
    ModeView(BRect frame, drawing_mode mode, const char* label);
    void Draw(BRect update) override;

private:
    drawing_mode fMode;
    const char* fLabel;
};

// A cell that may hold a tile. Pressing a full cell drags its tile; dropping it on an empty
// cell of the same window moves it there.
class TileCell : public BView
{
public:
    TileCell(BRect frame, const char* name, bool full);
    void Draw(BRect update) override;
    void MouseDown(BPoint where) override;
    void MessageReceived(BMessage* message) override;
    bool IsFull() const { return fFull; }
    void SetFull(bool full);

private:
    bool fFull;
};
