// The solver on 7x7 puzzles: 1,000 seeds from an empty board and 1,000 from a completable
// half-filled one; the median of each set and the slowest of both, each timed per puzzle.
#include <Grid.h>
#include <Solver.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

namespace {

constexpr unsigned kSeeds = 1000;

struct SolveTimes
{
    double emptyMedian = 0;
    double halfMedian = 0;
    double slowest = 0;
};

double SolveOnce(unsigned seed, bool halfFilled)
{
    std::srand(seed);
    Grid puzzle(7);
    puzzle.GeneratePuzzle();
    Grid board(7);
    if (halfFilled) {
        // Tiles put back in their generated cells, so a completion is certain.
        for (Tile* tile : puzzle.fTiles) {
            if (std::rand() % 2 == 0) {
                *board.TileAt(tile->id) = *tile;
                tile->MakeEmpty();
            }
        }
    }
    const auto start = std::chrono::steady_clock::now();
    const bool solved = Solver(board, puzzle).Solve();
    const auto end = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(solved);
    if (!solved)
        std::abort();
    return std::chrono::duration<double, std::nano>(end - start).count();
}

double Median(std::vector<double> times)
{
    std::sort(times.begin(), times.end());
    return (times[times.size() / 2] + times[(times.size() - 1) / 2]) / 2;
}

SolveTimes Measure()
{
    SolveTimes result;
    std::vector<double> empty;
    std::vector<double> half;
    for (unsigned seed = 1; seed <= kSeeds; seed++) {
        empty.push_back(SolveOnce(seed, false));
        half.push_back(SolveOnce(seed, true));
    }
    result.emptyMedian = Median(empty);
    result.halfMedian = Median(half);
    result.slowest = std::max(*std::max_element(empty.begin(), empty.end()),
                              *std::max_element(half.begin(), half.end()));
    return result;
}

// One pass over the 2,000 puzzles (about 4 s) gives all three figures; the repetitions
// report that same pass rather than repeat it, since each figure is already a median or a
// maximum over the seeds.
void Report(benchmark::State& state, double SolveTimes::*which)
{
    static const SolveTimes times = Measure();
    for (auto _ : state)
        state.SetIterationTime(times.*which / 1e9);
}

void BM_SolveEmpty(benchmark::State& state)
{
    Report(state, &SolveTimes::emptyMedian);
}
void BM_SolveHalf(benchmark::State& state)
{
    Report(state, &SolveTimes::halfMedian);
}
void BM_SolveSlowest(benchmark::State& state)
{
    Report(state, &SolveTimes::slowest);
}
BENCHMARK(BM_SolveEmpty)->Name("solve/empty_7x7_median")->UseManualTime()->Iterations(1);
BENCHMARK(BM_SolveHalf)->Name("solve/half_filled_7x7_median")->UseManualTime()->Iterations(1);
BENCHMARK(BM_SolveSlowest)->Name("solve/7x7_slowest")->UseManualTime()->Iterations(1);

} // namespace
