// The view of one board cell: paints its tile's face and lets the player drag the tile.
#pragma once

#include <View.h>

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

    // A concealed view draws its cell empty whatever it holds (the paused game).
    void SetConcealed(bool concealed);
    bool IsConcealed() const { return fConcealed; }

private:
    Tile* fTile;
    bool fConcealed = false;
};

// Paints the face of the view's tile; rect is the bounds of a tile view of the same size.
void DrawTile(TileView* view, BRect rect);
