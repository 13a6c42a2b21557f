// Generating a 7x7 puzzle: the model's part of starting a game.
#include <Grid.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

void BM_GeneratePuzzle(benchmark::State& state)
{
    std::srand(1);
    for (auto _ : state) {
        Grid grid(7);
        grid.GeneratePuzzle();
        benchmark::DoNotOptimize(grid.fTiles.data());
    }
}
BENCHMARK(BM_GeneratePuzzle)->Name("generate/puzzle_7x7");

} // namespace
