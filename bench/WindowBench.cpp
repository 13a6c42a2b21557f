// The game itself on the headless backend: a whole-window repaint, GenerateGrid, and one pointer
// step of a drag, each through the platform's real window path.
#include "CairoFace.h"

#include <App.h>
#include <BoardGeometry.h>
#include <HeadlessTesting.h>
#include <MainWindow.h>
#include <MenuBar.h>
#include <MenuItem.h>
#include <Preferences.h>
#include <Tile.h>
#include <TileView.h>
#include <View.h>

#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// WaitForIdle without its half-millisecond naps, so that the end of a short step is seen when
// it happens.
bool SpinUntilIdle()
{
    Clock::time_point deadline = Clock::now() + std::chrono::seconds(5);
    while (Clock::now() < deadline) {
        if (BPrivate::IsIdleNow())
            return true;
        std::this_thread::yield();
    }
    return false;
}

// The game started once for the whole program, as the player starts it, with its settings in
// a private folder: the Master board with Extra Large tiles.
class Game
{
public:
    static Game* Get()
    {
        static Game* game = new Game; // lives until the process ends; windows may still run
        return game->fWindow ? game : nullptr;
    }

    MainWindow* Window() const { return fWindow; }
    int Scale() const { return fScale; }
    BPoint Corner() const { return fCorner; }

    // Runs job on the window's thread with the window locked and waits for it to finish.
    template <class Job> void OnWindowThread(const Job& job)
    {
        std::atomic<bool> done{false};
        fWindow->PostTask([&] {
            job();
            done.store(true, std::memory_order_release);
        });
        while (!done.load(std::memory_order_acquire))
            std::this_thread::yield();
    }

    // Starts a game of that many tiles per side, as the difficulty menu does.
    void SetBoard(uint8 size)
    {
        OnWindowThread([&] { fWindow->GenerateGrid(size); });
        SpinUntilIdle();
    }

    size_t FrameBytes()
    {
        size_t bytes = 0;
        OnWindowThread([&] {
            // The frame is device pixels: scale times the window's units each way.
            BRect b = fWindow->Bounds();
            size_t scale = size_t(fScale);
            bytes =
                size_t(b.IntegerWidth() + 1) * scale * size_t(b.IntegerHeight() + 1) * scale * 4;
        });
        return bytes;
    }

private:
    Game()
    {
        char folder[] = "/tmp/quadrel-bench-XXXXXX";
        if (!mkdtemp(folder))
            return;
        setenv("XDG_CONFIG_HOME", folder, 1);
        gPreferences.MakeEmpty();
        gPreferences.AddInt8("gridsize", 7);
        gPreferences.AddInt8("tilesize", int8(BoardGeometry::kLargestTileSize));
        gPreferences.AddPoint("corner", BPoint(0, 0));
        SavePreferences((std::string(folder) + "/Quadrel").c_str());

        // QUADREL_BENCH_SCALE=2 runs the same figures on a display of two device pixels per
        // unit (the repaint2x figure): one scale per process, as in the game.
        const char* scale = std::getenv("QUADREL_BENCH_SCALE");
        fScale = std::clamp(scale ? std::atoi(scale) : 1, 1, 4);
        // A screen of 1920 by 1080 units, as the start-up figure's Xvfb has: the board at its
        // largest tiles fits it, so the game keeps the stored tile size.
        const BRect screen(0, 0, 1919, 1079);
        BPrivate::UseHeadlessBackend(fScale, true, screen, screen);
        fApp = std::make_unique<App>();
        fRun = std::make_unique<BPrivate::HeadlessRun>(fApp.get());
        SpinUntilIdle();
        BPrivate::HeadlessWindow info;
        if (!BPrivate::FindHeadlessWindow("Quadrel", &info) || !info.window) {
            std::fprintf(stderr, "the game window did not open\n");
            return;
        }
        fWindow = dynamic_cast<MainWindow*>(info.window);
        fCorner = info.frame.LeftTop();
    }

    std::unique_ptr<App> fApp;
    std::unique_ptr<BPrivate::HeadlessRun> fRun;
    MainWindow* fWindow = nullptr;
    BPoint fCorner;
    int fScale = 1;
};

// The game on a board of size tiles per side; null, with the benchmark skipped, without one.
Game* GameOnBoard(benchmark::State& state, uint8 size)
{
    Game* game = Game::Get();
    if (!game) {
        state.SkipWithError("no game window");
        return nullptr;
    }
    game->SetBoard(size);
    return game;
}

// Times work on the window thread once an iteration; what it leaves to draw is drawn untimed.
void TimeOnWindowThread(benchmark::State& state, Game* game, const std::function<void()>& work)
{
    for (auto _ : state) {
        double seconds = 0;
        game->OnWindowThread([&] {
            Clock::time_point start = Clock::now();
            work();
            seconds = std::chrono::duration<double>(Clock::now() - start).count();
        });
        state.SetIterationTime(seconds);
        SpinUntilIdle();
    }
}

// Invalidates the whole window and draws it: every view (background, menu bar, 98 tile faces)
// into the window's buffer, and the finished frame handed to the display. Timed on the window
// thread; the display's own copy to the screen runs on the main thread after it, untimed.
void BM_Repaint(benchmark::State& state)
{
    Game* game = GameOnBoard(state, 7);
    if (!game)
        return;
    MainWindow* window = game->Window();
    TimeOnWindowThread(state, game, [window] {
        window->ChildAt(0)->Invalidate();
        window->UpdateIfNeeded();
    });
    state.counters["bytes"] = double(game->FrameBytes());
}
BENCHMARK(BM_Repaint)->Name("repaint/window_7x7_100px")->UseManualTime();

// The same repaint measured from the request until the frame is on the (headless) screen:
// window thread and main thread, with the hand-offs between them.
void BM_RepaintPresented(benchmark::State& state)
{
    Game* game = GameOnBoard(state, 7);
    if (!game)
        return;
    MainWindow* window = game->Window();
    for (auto _ : state) {
        window->PostTask([window] { window->ChildAt(0)->Invalidate(); });
        SpinUntilIdle();
    }
}
BENCHMARK(BM_RepaintPresented)->Name("repaint/window_7x7_100px_to_screen")->UseRealTime();

// Times pass(to, from) over two buffers of as many bytes as the 7x7 window's frame holds,
// the one written to kept from being optimised away.
template <typename Pass> void TimeOverFrameBytes(benchmark::State& state, Pass pass)
{
    Game* game = GameOnBoard(state, 7);
    if (!game)
        return;
    const size_t bytes = game->FrameBytes();
    std::vector<uint8_t> to(bytes, 2), from(bytes, 1);
    for (auto _ : state) {
        pass(to, from);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = double(bytes);
}

// memset over as many bytes as the 7x7 window's frame holds: the limit of the memory system.
void BM_MemsetFrame(benchmark::State& state)
{
    int value = 0;
    TimeOverFrameBytes(state, [&value](std::vector<uint8_t>& to, std::vector<uint8_t>&) {
        std::memset(to.data(), value++ & 0xff, to.size());
    });
}
BENCHMARK(BM_MemsetFrame)->Name("repaint/memset_same_bytes");

// memcpy of as many bytes from one buffer to another: a reference beside the memset baseline,
// since drawing reads much of what it writes (blends, text).
void BM_MemcpyFrame(benchmark::State& state)
{
    TimeOverFrameBytes(state, [](std::vector<uint8_t>& to, std::vector<uint8_t>& from) {
        std::memcpy(to.data(), from.data(), to.size());
        from[0]++;
    });
}
BENCHMARK(BM_MemcpyFrame)->Name("repaint/memcpy_same_bytes");

// What cairo (aliased shapes, cairo_show_text) takes to draw the same window: the views of the
// game's window as they stand, each drawn the way it draws itself (the background colour, the
// menu bar's colour and labels, every tile face or empty cell), into an image surface of the
// frame's size at the game's scale. A reference only: cairo is never part of the program.
void BM_CairoBoard(benchmark::State& state)
{
    Game* game = GameOnBoard(state, 7);
    if (!game)
        return;
    struct Piece
    {
        BRect frame;
        rgb_color colour;
        bool tile = false;
        bool empty = false;
        int numbers[4] = {};
        std::vector<std::pair<BPoint, std::string>> labels;
    };
    std::vector<Piece> pieces;
    BRect bounds;
    rgb_color back = {};
    float tileSide = 100;
    game->OnWindowThread([&] {
        MainWindow* window = game->Window();
        bounds = window->Bounds();
        BView* backView = window->ChildAt(0);
        back = backView->ViewColor();
        for (int32 i = 0; BView* child = backView->ChildAt(i); i++) {
            Piece piece;
            piece.frame = child->Frame();
            piece.colour = child->ViewColor();
            if (auto* tile = dynamic_cast<TileView*>(child)) {
                piece.tile = true;
                Tile* shown = tile->GetTile();
                piece.empty = shown == nullptr || shown->IsEmpty();
                if (!piece.empty) {
                    const int numbers[4] = {shown->left, shown->top, shown->right, shown->bottom};
                    std::copy(numbers, numbers + 4, piece.numbers);
                }
                tileSide = child->Bounds().Width();
            } else if (auto* bar = dynamic_cast<BMenuBar*>(child)) {
                for (int32 k = 0; BMenuItem* item = bar->ItemAt(k); k++) {
                    BRect f = item->Frame();
                    piece.labels.push_back({BPoint(f.left + 8, f.bottom - 5), item->Label()});
                }
            }
            pieces.push_back(std::move(piece));
        }
    });
    const int scale = game->Scale();
    const int width = (bounds.IntegerWidth() + 1) * scale;
    const int height = (bounds.IntegerHeight() + 1) * scale;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, scale, scale);
    const double tileFont = BoardGeometry::FontSize(uint8(tileSide));
    const bench::FaceLabels labels = bench::SetUpForTiles(cr, tileSide, tileFont);
    cairo_font_face_t* bold = cairo_get_font_face(cr);
    cairo_font_face_reference(bold);
    cairo_font_face_t* plain = cairo_toy_font_face_create("DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                                                          CAIRO_FONT_WEIGHT_NORMAL);
    auto fill = [&](BRect r, rgb_color c) {
        cairo_set_source_rgb(cr, c.red / 255., c.green / 255., c.blue / 255.);
        cairo_rectangle(cr, r.left - 0.5, r.top - 0.5, r.Width() + 1, r.Height() + 1);
        cairo_fill(cr);
    };
    for (auto _ : state) {
        fill(bounds, back);
        for (const Piece& piece : pieces) {
            if (!piece.tile) {
                if (piece.colour != B_TRANSPARENT_COLOR)
                    fill(piece.frame, piece.colour);
                cairo_set_font_face(cr, plain);
                cairo_set_font_size(cr, 12);
                cairo_set_source_rgb(cr, 0, 0, 0);
                for (const auto& [at, text] : piece.labels) {
                    cairo_move_to(cr, at.x, at.y);
                    cairo_show_text(cr, text.c_str());
                }
                continue;
            }
            cairo_save(cr);
            cairo_translate(cr, piece.frame.left, piece.frame.top);
            if (piece.empty) {
                bench::CairoEmptyCell(cr, tileSide);
            } else {
                cairo_set_font_face(cr, bold);
                cairo_set_font_size(cr, tileFont);
                bench::CairoFace(cr, tileSide, piece.numbers, labels);
            }
            cairo_restore(cr);
        }
        cairo_surface_flush(surface);
        benchmark::DoNotOptimize(cairo_image_surface_get_data(surface));
        benchmark::ClobberMemory();
    }
    cairo_font_face_destroy(plain);
    cairo_font_face_destroy(bold);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}
BENCHMARK(BM_CairoBoard)->Name("repaint/cairo_same_board");

// GenerateGrid(7) on the window thread: the old board thrown away, a puzzle generated, the
// window sized and 98 tile views made and added. The repaint that follows is not timed.
void BM_GenerateGrid(benchmark::State& state)
{
    Game* game = GameOnBoard(state, 7);
    if (!game)
        return;
    MainWindow* window = game->Window();
    TimeOnWindowThread(state, game, [window] { window->GenerateGrid(7); });
}
BENCHMARK(BM_GenerateGrid)->Name("generate/puzzle_and_board_7x7")->UseManualTime();

// One pointer step of a drag: the move goes in as the display reports it, is routed to the
// window holding the drag, moves the tile picture, and the frame with it is presented; timed
// until everything is idle again. The board size is the argument; the steps are the same
// window points for both sizes, over the left grid.
void BM_DragStep(benchmark::State& state)
{
    const uint8 size = uint8(state.range(0));
    Game* game = GameOnBoard(state, size);
    if (!game)
        return;
    BPoint corner = game->Corner();
    // The middle of the first tile of the right grid, at the extra large tiles.
    float menu = 0;
    game->OnWindowThread([&] { menu = game->Window()->ChildAt(0)->ChildAt(0)->Frame().bottom; });
    const BRect first =
        BoardGeometry(size, BoardGeometry::kLargestTileSize, menu).CellFrame(Cell::kPuzzle, 0, 0);
    BPoint grab = corner + BPoint((first.left + first.right) / 2, (first.top + first.bottom) / 2);
    BPrivate::InjectMouseMove(grab);
    BPrivate::InjectMouseDown(grab);
    SpinUntilIdle();
    const BPoint steps[2] = {corner + BPoint(150, menu + 100), corner + BPoint(158, menu + 106)};
    int i = 0;
    for (auto _ : state) {
        BPrivate::InjectMouseMove(steps[i++ & 1], 1);
        SpinUntilIdle();
    }
    // Released over the menu bar, where nothing takes the drop.
    BPrivate::InjectMouseMove(corner + BPoint(300, 5), 1);
    BPrivate::InjectMouseUp(corner + BPoint(300, 5));
    SpinUntilIdle();
}
// Steps are mostly thread wake-ups, whose cost varies with the machine's load: more rounds.
BENCHMARK(BM_DragStep)->Name("dragstep/board_7x7")->Arg(7)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_DragStep)->Name("dragstep/board_3x3")->Arg(3)->UseRealTime()->Repetitions(9);

} // namespace
