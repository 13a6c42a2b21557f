// The figures the benchmark program reports: each a measured case over its baseline.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace bench {

struct Figure
{
    const char* name;
    // Benchmark names (as registered) of the measured case and of its baseline; a null
    // baseline means the fixed yardstick below, in nanoseconds.
    const char* measured;
    const char* baseline;
    double yardstickNs;
    double goal; // the ratio must be at most this
    const char* meaning;
};

const std::vector<Figure>& Figures();

// Prints one line per figure from the median time of each benchmark (nanoseconds by name);
// a figure whose cases did not run is reported as missing.
void PrintFigures(const std::map<std::string, double>& nanoseconds);

} // namespace bench
