// One 100 px tile face painted by the game's DrawTile into a tile view held by a bitmap.
#include <Bitmap.h>
#include <Tile.h>
#include <TileView.h>

#include <benchmark/benchmark.h>

namespace {

void BM_DrawTile(benchmark::State& state)
{
    // The same numbers as the cairo peer: left 2, top 4, right 6, bottom 0.
    Tile tile(2, 4, 6, 0);
    BBitmap bitmap(BRect(0, 0, 100, 100), B_RGB32, true);
    TileView::CalcLayout(100);
    auto* view = new TileView(BPoint(0, 0), 100, "tile", 0, B_WILL_DRAW);
    bitmap.AddChild(view);
    view->SetTile(&tile);
    if (!bitmap.Lock()) {
        state.SkipWithError("bitmap does not lock");
        return;
    }
    for (auto _ : state) {
        DrawTile(view, view->Bounds());
        benchmark::DoNotOptimize(bitmap.Bits());
        benchmark::ClobberMemory();
    }
    bitmap.Unlock();
}
BENCHMARK(BM_DrawTile)->Name("tileface/DrawTile_100px");

} // namespace
