// Runs the benchmarks, then prints each figure as its ratio to the baseline of the same run.
#include "FigureTable.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Shows the usual console table and keeps, per benchmark, the median of its repetitions.
class CollectingReporter : public benchmark::ConsoleReporter
{
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred || run.run_type != Run::RT_Iteration)
                continue;
            double ns =
                run.GetAdjustedRealTime() * 1e9 / benchmark::GetTimeUnitMultiplier(run.time_unit);
            fSamples[run.run_name.function_name].push_back(ns);
        }
    }

    std::map<std::string, double> Medians() const
    {
        std::map<std::string, double> medians;
        for (auto [name, samples] : fSamples) {
            std::sort(samples.begin(), samples.end());
            size_t n = samples.size();
            medians[name] = n % 2 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2;
        }
        return medians;
    }

private:
    std::map<std::string, std::vector<double>> fSamples;
};

} // namespace

int main(int argc, char** argv)
{
    // Five repetitions, run in random interleaved order, unless asked otherwise: a case and
    // its baseline then see the same spells of load on a shared machine, and the median of
    // each is steadier than one run.
    std::vector<char*> args(argv, argv + argc);
    static char repetitions[] = "--benchmark_repetitions=5";
    static char interleave[] = "--benchmark_enable_random_interleaving=true";
    auto asked = [&](const char* flag) {
        return std::any_of(args.begin(), args.end(), [&](const char* a) {
            return std::strncmp(a, flag, std::strlen(flag)) == 0;
        });
    };
    if (!asked("--benchmark_repetitions"))
        args.insert(args.begin() + 1, repetitions);
    if (!asked("--benchmark_enable_random_interleaving"))
        args.insert(args.begin() + 1, interleave);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 1;
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    bench::PrintFigures(reporter.Medians());
    return 0;
}
