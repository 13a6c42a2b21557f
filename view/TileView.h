// The view of one board cell: paints its tile's face and lets the player drag the tile.
#pragma once

#include "DropJudge.h"

#include <View.h>

class BBitmap;
class BMessage;
class Tile;

class TileView : public BView
{
public:
    TileView(const BPoint& topLeft, uint8 size, const char* name, const int32& resizingMode,
             const int32& flags);
    ~TileView() override;

    void MessageReceived(BMessage* message) override;
    void Draw(BRect update) override;
    void MouseDown(BPoint where) override;
    void MouseUp(BPoint where) override;
    void MouseMoved(BPoint where, uint32 transit, const BMessage* dragMessage) override;

    // Computes the label font and baseline points shared by every tile view of a size.
    static void CalcLayout(uint8 size);

    rgb_color NumberColor(int number);

    void SetTile(Tile* tile);
    Tile* GetTile() const;
    void DoDrag();
    // The tile's face in a bitmap of the view's size, as the drag shows it; the caller owns it.
    BBitmap* MakePicture();

    // While a drag is over the view it asks the judge which frame to show; null: none.
    void SetDropJudge(const DropJudge* judge) { fJudge = judge; }
    void SetDropMark(DropMark mark);
    DropMark GetDropMark() const { return fDropMark; }
    // The keyboard cursor's frame: a black line outside a white one.
    void SetCursorShown(bool shown);
    bool IsCursorShown() const { return fCursorShown; }
    // A tile carried from this cell by the keyboard: the face dimmed where it lies.
    void SetLifted(bool lifted);
    bool IsLifted() const { return fLifted; }
    // The carried tile's picture, blended over this cell while the cursor is here; the
    // caller keeps it alive until it clears it. Null clears.
    void SetCarried(const BBitmap* picture);

    // A concealed view draws its cell empty whatever it holds (the paused game).
    void SetConcealed(bool concealed);
    bool IsConcealed() const { return fConcealed; }

private:
    void DrawMarks();

    Tile* fTile;
    bool fConcealed = false;
    const DropJudge* fJudge = nullptr;
    DropMark fDropMark = DropMark::kNone;
    bool fCursorShown = false;
    bool fLifted = false;
    const BBitmap* fCarried = nullptr;
};

// Paints the face of the view's tile; rect is the bounds of a tile view of the same size.
void DrawTile(TileView* view, BRect rect);
