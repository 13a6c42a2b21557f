// platform_demo: shows the interface kit at work in a real window, or measures it headless.
//
//   platform_demo            a window with the four drawing modes and two cells to drag a
//                            tile between
//   platform_demo --measure  full repaints of a 1540 by 800 board window and drag steps,
//                            timed on the headless backend
#include "DemoViews.h"

#include <DemoWindow.h>

#include <AppDefs.h>
#include <Application.h>
#include <Bitmap.h>
#include <BoardGeometry.h>
#include <HeadlessTesting.h>
#include <Message.h>
#include <OS.h>
#include <Window.h>
#include <WindowCanvas.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// The window of the four drawing modes, and two cells to drag a tile between.
DemoWindow* MakeModesWindow()
{
    DemoWindow* window = new DemoWindow(BRect(80, 80, 739, 459), "Platform demo", "back",
                                        rgb_color{216, 216, 216, 255});
    BView* back = window->Back();
    const drawing_mode modes[4] = {B_OP_COPY, B_OP_OVER, B_OP_BLEND, B_OP_ALPHA};
    const char* labels[4] = {"Copy", "Over", "Blend", "Alpha"};
    for (int i = 0; i < 4; ++i) {
        float x = 10 + float(i) * 162;
        back->AddChild(new ModeView(BRect(x, 10, x + 150, 160), modes[i], labels[i]));
    }
    back->AddChild(new TileCell(BRect(150, 210, 250, 310), "left cell", true));
    back->AddChild(new TileCell(BRect(400, 210, 500, 310), "right cell", false));
    return window;
}

// A 64 by 64 wallpaper for the board's background.
BBitmap* MakeWallpaper()
{
    BBitmap* bitmap = new BBitmap(BRect(0, 0, 63, 63), B_RGB32);
    uint8* bits = static_cast<uint8*>(bitmap->Bits());
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            uint8* p = bits + y * bitmap->BytesPerRow() + x * 4;
            p[0] = uint8(120 + (x ^ y) % 40);
            p[1] = uint8(90 + x / 2);
            p[2] = uint8(60 + y / 2);
            p[3] = 255;
        }
    }
    return bitmap;
}

// The game's board: two grids of size × size cells under a bar, the left one empty.
class BoardWindow : public BWindow
{
public:
    BoardWindow(int size, int tile)
        : BWindow(BRect(0, 0, 100, 100), "board", B_TITLED_WINDOW_LOOK, B_NORMAL_WINDOW_FEEL,
                  B_NOT_RESIZABLE)
    {
        // Under a bar of 20 rows, as the game's.
        const BoardGeometry geometry(uint8(size), uint8(tile), 20);
        const float width = geometry.Width();
        ResizeTo(width, geometry.Height());
        fBack = new BView(Bounds(), "back", B_FOLLOW_ALL_SIDES, B_WILL_DRAW);
        BBitmap* wallpaper = MakeWallpaper();
        fBack->SetViewBitmap(wallpaper, B_FOLLOW_TOP | B_FOLLOW_LEFT, B_TILE_BITMAP);
        delete wallpaper;
        AddChild(fBack);
        BView* bar = new BView(BRect(0, 0, width, 19), "bar", B_FOLLOW_LEFT_RIGHT, B_WILL_DRAW);
        bar->SetViewColor(230, 230, 230);
        fBack->AddChild(bar);
        for (int r = 0; r < size; ++r) {
            for (int side = 0; side < 2; ++side) {
                for (int c = 0; c < size; ++c) {
                    const BRect frame = geometry.CellFrame(side == 0 ? Cell::kBoard : Cell::kPuzzle,
                                                           uint8(r), uint8(c));
                    TileCell* cell = new TileCell(frame, "tile", side == 1);
                    fBack->AddChild(cell);
                    if (side == 1 && !fFirstFull)
                        fFirstFull = cell;
                }
            }
        }
    }
    TileCell* FirstFull() const { return fFirstFull; }

private:
    BView* fBack = nullptr;
    TileCell* fFirstFull = nullptr;
};

double Now()
{
    return std::chrono::duration<double, std::micro>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Runs work on the window's thread and waits for it.
void OnWindow(BWindow* window, const std::function<void()>& work)
{
    window->PostTask(work);
    BPrivate::WaitForIdle(60000000);
}

void MeasureBoard(int size, int tile)
{
    BoardWindow* window = new BoardWindow(size, tile);
    window->Show();
    BPrivate::WaitForIdle();
    BRect bounds = window->Bounds();
    int width = bounds.IntegerWidth() + 1;
    int height = bounds.IntegerHeight() + 1;

    // Full repaints, timed on the window's thread: every view drawn, the frame handed over.
    std::vector<double> frames;
    OnWindow(window, [&] {
        for (int i = 0; i < 60; ++i) {
            double start = Now();
            window->Canvas()->InvalidateAll();
            window->Canvas()->Update();
            frames.push_back(Now() - start);
        }
    });
    // The memory limit: one plain fill of the same number of bytes.
    std::vector<uint32_t> plain(size_t(width) * size_t(height));
    std::vector<double> fills;
    for (int i = 0; i < 60; ++i) {
        double start = Now();
        std::fill(plain.begin(), plain.end(), uint32_t(0xff000000u + uint32_t(i)));
        fills.push_back(Now() - start);
    }
    std::printf("%d x %d board of %d-pixel tiles, window %d x %d, %d views\n", size, size, tile,
                width, height, 2 * size * size + 2);
    std::printf("  full repaint: median %.0f us (plain fill of the same bytes: %.0f us, "
                "ratio %.1f)\n",
                Median(frames), Median(fills), Median(frames) / std::max(1.0, Median(fills)));

    // Drag steps: press a tile, then move the pointer in small steps across the board.
    BPoint start = window->FirstFull()->ConvertToScreen(BPoint(tile / 2.0f, tile / 2.0f));
    BPrivate::InjectMouseDown(start);
    BPrivate::WaitForIdle();
    std::vector<double> steps;
    OnWindow(window, [&] {
        BMessage move(B_MOUSE_MOVED);
        move.AddPoint("where", BPoint());
        move.AddPoint("screen_where", BPoint());
        move.AddInt32("buttons", 1);
        for (int i = 0; i < 400; ++i) {
            BPoint screen = start - BPoint(float(i), float(i % 50));
            move.ReplacePoint("where", window->ConvertFromScreen(screen));
            move.ReplacePoint("screen_where", screen);
            double begin = Now();
            window->DispatchMessage(&move, window);
            steps.push_back(Now() - begin);
        }
    });
    // End to end: the step injected, routed, moved and presented by the main thread.
    double begin = Now();
    const int kRounds = 200;
    for (int i = 0; i < kRounds; ++i) {
        BPrivate::InjectMouseMove(start - BPoint(float(i), 3), 1);
        BPrivate::WaitForIdle();
    }
    double roundTrip = (Now() - begin) / kRounds;
    BPrivate::InjectMouseUp(BPoint(1020, 760));
    BPrivate::WaitForIdle();
    std::printf("  drag step on the window thread: median %.1f us; injected, presented and "
                "waited for: %.0f us\n",
                Median(steps), roundTrip);
    window->PostMessage(B_QUIT_REQUESTED);
    BPrivate::WaitForIdle();
}

int Measure()
{
    BPrivate::UseHeadlessBackend();
    BApplication app("application/x-vnd.quadrel-platform-demo");
    BPrivate::HeadlessRun run(&app);
    MeasureBoard(7, 100);
    MeasureBoard(3, 60);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::strcmp(argv[1], "--measure") == 0)
        return Measure();
    BApplication app("application/x-vnd.quadrel-platform-demo");
    MakeModesWindow()->Show();
    app.Run();
    return 0;
}
