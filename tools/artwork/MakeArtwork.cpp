// Draws the game's artwork with its own tile painter and fonts: the About picture, the win
// picture and the icons.
//   make_artwork <resources folder>
//     writes QuadrelAbout.png (300 by 225), QuadrelYouWin.jpg (200 by 200), their twice-size
//     versions QuadrelAbout@2x.png and QuadrelYouWin@2x.jpg (the same drawing at two pixels
//     per unit, as the game draws at scale 2) and icons/quadrel-<N>.png for N = 16, 32, 48,
//     64, 128 and 256
#include <BoardGeometry.h>
#include <TileView.h>

#include <PictureFiles.h>

#include <Font.h>
#include <PopupPixels.h>
#include <Surface.h>
#include <Tile.h>
#include <View.h>

#include <SDL.h>

#include <cstring>
#include <string>
#include <sys/stat.h>

namespace {

// Pixels that views draw into, width by height units at scale device pixels each, with one
// view covering them.
class Canvas
{
public:
    Canvas(int width, int height, int scale = 1)
        : fPixels(BRect(0, 0, float(width - 1), float(height - 1)), scale)
    {
    }

    BView* View() const { return fPixels.View(); }

    // Adds a tile view at a place on the canvas and paints the tile's face into it.
    void DrawTileAt(BPoint leftTop, uint8 size, Tile* tile)
    {
        TileView* view = new TileView(leftTop, size, "tile", 0, 0);
        View()->AddChild(view);
        view->SetTile(tile);
        DrawTile(view, view->Bounds());
        view->Sync();
    }

    // The pictures are opaque; the alpha byte is set here.
    bool Save(const std::string& path)
    {
        View()->Sync();
        const render::Surface pixels = fPixels.Target();
        const int width = pixels.width;
        const int height = pixels.height;
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface == nullptr)
            return false;
        for (int y = 0; y < height; y++) {
            uint8* row = static_cast<uint8*>(surface->pixels) + y * surface->pitch;
            std::memcpy(row, pixels.bits + y * pixels.bytesPerRow, size_t(width) * 4);
            for (int x = 0; x < width; x++)
                row[x * 4 + 3] = 255;
        }
        return SavePicture(surface, path, 92, "make_artwork");
    }

private:
    BPrivate::PopupPixels fPixels;
};

// Draws one horizontal line per pixel row, with t running from 0 at the top edge to 1 at the
// bottom. On the 225 pixel high About picture Height() is 224, so row 112 has t = 0.5 and its red
// is 28 + 58 * 0.5 + 0.5 = 57.5, stored as 57.
void VerticalGradient(BView* view, BRect area, rgb_color top, rgb_color bottom)
{
    // An area of a single row has height 0; dividing by 1 instead gives it the top colour.
    const float height = area.Height() > 0 ? area.Height() : 1;
    for (float y = area.top; y <= area.bottom; y++) {
        const float t = (y - area.top) / height;
        // The difference is taken in float because it is negative when the bottom colour is
        // darker, and the added 0.5 rounds to the nearest value when the cast cuts off the
        // fraction.
        auto mix = [t](uint8 a, uint8 b) { return uint8(a + (float(b) - float(a)) * t + 0.5f); };
        view->SetHighColor(mix(top.red, bottom.red), mix(top.green, bottom.green),
                           mix(top.blue, bottom.blue));
        view->StrokeLine(BPoint(area.left, y), BPoint(area.right, y));
    }
}

// Text centred on x, with a soft dark shadow one pixel down and right.
void CenteredText(BView* view, const BFont& font, const char* text, float x, float baseline,
                  rgb_color color, bool shadow)
{
    view->SetFont(&font);
    const float left = x - font.StringWidth(text) / 2;
    // Alpha mode makes the shadow's 110 out of 255 count as translucency. The mode is set back to
    // B_OP_COPY at the end whatever it was before, so callers that need another mode must set it
    // again.
    view->SetDrawingMode(B_OP_ALPHA);
    if (shadow) {
        view->SetHighColor(0, 0, 0, 110);
        view->DrawString(text, BPoint(left + 1.5f, baseline + 1.5f));
    }
    view->SetHighColor(color);
    view->DrawString(text, BPoint(left, baseline));
    view->SetDrawingMode(B_OP_COPY);
}

// A raised push button: light top and left edges, dark bottom and right, a dark frame.
void Button(BView* view, BRect frame, const char* label)
{
    view->SetDrawingMode(B_OP_COPY);
    view->SetHighColor(232, 232, 232);
    view->FillRect(frame);
    view->SetHighColor(60, 60, 60);
    view->StrokeRect(frame);
    // The bevel lies one pixel inside the frame. The dark lines are drawn after the light ones, so
    // the bottom left and top right corners, which both share, end up dark.
    const BRect inner = frame.InsetByCopy(1, 1);
    view->SetHighColor(255, 255, 255);
    view->StrokeLine(inner.LeftTop(), inner.RightTop());
    view->StrokeLine(inner.LeftTop(), inner.LeftBottom());
    view->SetHighColor(150, 150, 150);
    view->StrokeLine(inner.LeftBottom(), inner.RightBottom());
    view->StrokeLine(inner.RightTop(), inner.RightBottom());

    BFont font(be_bold_font);
    font.SetSize(15);
    font_height height;
    font.GetHeight(&height);
    // Moves the baseline half an ascent below the middle so that the letters look centred. With
    // the frame from 156 to 182 the middle is 169, and an ascent of 14 would put the baseline at
    // 175.
    const float baseline = (frame.top + frame.bottom) / 2 + height.ascent / 2 - 1;
    CenteredText(view, font, label, (frame.left + frame.right) / 2, baseline,
                 rgb_color{20, 20, 20, 255}, false);
}

bool DrawAbout(const std::string& path, int scale)
{
    Canvas canvas(300, 225, scale);
    BView* view = canvas.View();
    VerticalGradient(view, view->Bounds(), rgb_color{28, 52, 96, 255},
                     rgb_color{86, 110, 170, 255});

    BFont title(be_bold_font);
    title.SetSize(46);
    CenteredText(view, title, "Quadrel", 150, 62, rgb_color{255, 255, 255, 255}, true);
    BFont version(be_plain_font);
    version.SetSize(14);
    CenteredText(view, version, "Version 1.1.0 beta 1", 150, 86, rgb_color{220, 228, 255, 255},
                 false);

    // Four tiles whose touching edges agree, as on a finished board.
    Tile tiles[4] = {Tile(2, 7, 4, 0), Tile(4, 1, 9, 3), Tile(9, 5, 6, 8), Tile(6, 3, 1, 5)};
    TileView::CalcLayout(50);
    for (int i = 0; i < 4; i++)
        canvas.DrawTileAt(BPoint(38 + i * 56, 104), 50, &tiles[i]);

    BFont small(be_plain_font);
    small.SetSize(13);
    CenteredText(view, small, "Match the numbers wherever tiles touch.", 150, 184,
                 rgb_color{240, 240, 250, 255}, false);
    small.SetSize(11);
    CenteredText(view, small, "Click to close", 150, 210, rgb_color{190, 200, 230, 255}, false);
    return canvas.Save(path);
}

bool DrawYouWin(const std::string& path, int scale)
{
    Canvas canvas(200, 200, scale);
    BView* view = canvas.View();
    VerticalGradient(view, view->Bounds(), rgb_color{250, 214, 92, 255},
                     rgb_color{232, 128, 40, 255});
    view->SetHighColor(120, 60, 10);
    view->StrokeRect(view->Bounds());

    BFont title(be_bold_font);
    title.SetSize(36);
    CenteredText(view, title, "You Win!", 100, 48, rgb_color{255, 255, 255, 255}, true);
    BFont line(be_plain_font);
    line.SetSize(13);
    CenteredText(view, line, "Every edge matches.", 100, 70, rgb_color{80, 36, 0, 255}, false);

    Tile tiles[2] = {Tile(3, 8, 5, 2), Tile(5, 0, 7, 9)};
    TileView::CalcLayout(50);
    canvas.DrawTileAt(BPoint(45, 84), 50, &tiles[0]);
    canvas.DrawTileAt(BPoint(105, 84), 50, &tiles[1]);

    Button(view, BRect(65, 156, 135, 182), "OK");
    return canvas.Save(path);
}

// The icon is a tile face drawn for its size: the four coloured triangles, bordered white
// diagonals and an outline; digits only where there is room to read them.
bool DrawIcon(int size, const std::string& path)
{
    // Left, top, right, bottom, in the colours of a tile's faces and labels, opaque.
    static const uint8 numbers[4] = {2, 4, 5, 6};
    static const char* digits[4] = {"2", "4", "5", "6"};
    rgb_color colors[4];
    rgb_color digitColors[4];
    for (int i = 0; i < 4; i++) {
        colors[i] = BoardGeometry::FaceColor(numbers[i]);
        colors[i].alpha = 255;
        digitColors[i] = BoardGeometry::NumberColor(numbers[i]);
    }

    Canvas canvas(size, size);
    BView* view = canvas.View();
    const BRect r = view->Bounds();
    const BPoint c((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    view->SetDrawingMode(B_OP_COPY);
    view->SetHighColor(colors[0]);
    view->FillTriangle(r.LeftTop(), r.LeftBottom(), c);
    view->SetHighColor(colors[3]);
    view->FillTriangle(r.LeftBottom(), r.RightBottom(), c);
    view->SetHighColor(colors[2]);
    view->FillTriangle(r.RightBottom(), r.RightTop(), c);
    view->SetHighColor(colors[1]);
    view->FillTriangle(r.LeftTop(), r.RightTop(), c);

    const float white = size >= 128 ? float(size / 64) : 1;
    if (size >= 32) {
        view->SetHighColor(90, 90, 90);
        view->SetPenSize(white + (size >= 128 ? float(size / 32) : 2));
        view->StrokeLine(r.LeftTop(), r.RightBottom());
        view->StrokeLine(r.LeftBottom(), r.RightTop());
    }
    view->SetHighColor(255, 255, 255);
    view->SetPenSize(white);
    view->StrokeLine(r.LeftTop(), r.RightBottom());
    view->StrokeLine(r.LeftBottom(), r.RightTop());

    view->SetPenSize(size >= 128 ? float(size / 64) : 1);
    view->SetHighColor(90, 90, 90);
    view->StrokeRect(r);
    view->SetPenSize(1);

    if (size >= 48) {
        BFont font(be_bold_font);
        font.SetSize(float(size) * 0.24f);
        font_height height;
        font.GetHeight(&height);
        view->SetFont(&font);
        const float s = float(size - 1);
        const float w = font.StringWidth("0");
        const float h = height.ascent;
        // The same places as a tile's labels: a quarter in from each edge.
        const BPoint points[4] = {
            BPoint(s / 4 - w * 0.8f, (s + h) / 2), BPoint((s - w) / 2, s / 4 + h / 4),
            BPoint(s * 0.75f - w * 0.2f, (s + h) / 2), BPoint((s - w) / 2, s * 0.75f + h / 2)};
        view->SetDrawingMode(B_OP_ALPHA);
        for (int i = 0; i < 4; i++) {
            view->SetHighColor(digitColors[i]);
            view->DrawString(digits[i], points[i]);
        }
    }
    return canvas.Save(path);
}

} // namespace

int main(int argc, char** argv)
{
    return RunGenerator(
        argc, argv, "make_artwork <resources folder>", [](const std::string& folder) {
            mkdir((folder + "/icons").c_str(), 0755);
            bool ok = DrawAbout(folder + "/QuadrelAbout.png", 1);
            ok = DrawAbout(folder + "/QuadrelAbout@2x.png", 2) && ok;
            ok = DrawYouWin(folder + "/QuadrelYouWin.jpg", 1) && ok;
            ok = DrawYouWin(folder + "/QuadrelYouWin@2x.jpg", 2) && ok;
            for (int size : {16, 32, 48, 64, 128, 256})
                ok = DrawIcon(size, folder + "/icons/quadrel-" + std::to_string(size) + ".png") &&
                     ok;
            return ok;
        });
}
