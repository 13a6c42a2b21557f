// The figure table and its report lines.
#include "FigureTable.h"

#include <cstdio>
#include <string>

namespace bench {

// Built once, on the first call, and printed in this order. A row with a baseline has 0 as its
// yardstick; a row with nullptr is measured against the yardstick, in nanoseconds: generate allows
// 49 * 1000 ns, which is 49 us for the 49 tiles of a 7x7 board.
const std::vector<Figure>& Figures()
{
    static const std::vector<Figure> figures = {
        {"repaint", "repaint/window_7x7_100px", "repaint/memset_same_bytes", 0, 5,
         "whole-window repaint of the 7x7 board at 100 px vs memset of its bytes"},
        {"tileface", "tileface/DrawTile_100px", "tileface/cairo_100px", 0, 0.5,
         "one 100 px tile face by DrawTile vs cairo drawing the same primitives"},
        {"dragstep", "dragstep/board_7x7", "dragstep/board_3x3", 0, 1.2,
         "one pointer step of a drag to the presented frame, 7x7 vs 3x3 board"},
        {"generate", "generate/puzzle_and_board_7x7", nullptr, 49 * 1000.0, 1,
         "GeneratePuzzle and GenerateGrid's board of 7x7 vs 1 us per tile"},
        {"solve", "solve/empty_7x7_median", nullptr, 1000 * 1000.0, 1,
         "median solver time, 1,000 7x7 puzzles from an empty board, vs 1 ms"},
        {"solve-half", "solve/half_filled_7x7_median", nullptr, 1000 * 1000.0, 1,
         "median solver time, 1,000 7x7 half-filled completable boards, vs 1 ms"},
        {"solve-max", "solve/7x7_slowest", nullptr, 50 * 1000 * 1000.0, 1,
         "slowest of those 2,000 solves vs 50 ms"},
        {"settings", "settings/read_400000_fields", nullptr, 400000 * 1000.0, 1,
         "one message of 400,000 small fields vs 1 us per field (comparing every pair: about 630)"},
    };
    return figures;
}

namespace {

// Other ways of drawing or writing the same frame, printed under a figure so that it can be
// read against them too; they set no goal.
struct Reference
{
    const char* figure;
    const char* measured;
    const char* what;
};

const Reference kReferences[] = {
    {"repaint", "repaint/memcpy_same_bytes", "memcpy of the frame's bytes"},
    {"repaint", "repaint/cairo_same_board", "cairo drawing the same board"},
};

// Joins the references of one figure that ran into a single line, parted by semicolons, and prints
// nothing if none did. With 1,200 us measured and 400 us for the reference, the line says the
// figure is 3.00 times it.
void PrintReferences(const Figure& figure, double measuredNs,
                     const std::map<std::string, double>& nanoseconds)
{
    std::string line;
    for (const Reference& reference : kReferences) {
        // Made a std::string so that the texts are compared and not the two pointers.
        if (std::string(reference.figure) != figure.name)
            continue;
        auto found = nanoseconds.find(reference.measured);
        if (found == nanoseconds.end())
            continue;
        // Each part is cut at 159 characters; the line itself can grow.
        char part[160];
        std::snprintf(part, sizeof(part), "%s%s %.2f us (%s is %.2f times it)",
                      line.empty() ? "" : "; ", reference.what, found->second / 1000, figure.name,
                      measuredNs / found->second);
        line += part;
    }
    // The blank columns keep the table's widths, which puts the text under the last column.
    if (!line.empty())
        std::printf("%-10s %9s %8s   %s\n", "", "", "beside:", line.c_str());
}

} // namespace

void PrintFigures(const std::map<std::string, double>& nanoseconds)
{
    std::printf("\n%-10s %9s %8s   %s\n", "figure", "ratio", "goal", "measured / baseline");
    for (const Figure& f : Figures()) {
        auto measured = nanoseconds.find(f.measured);
        // Stands only when the figure names no baseline; otherwise it is replaced below, or the
        // row is given up before the division when the baseline did not run.
        double baseline = f.yardstickNs;
        bool haveBaseline = true;
        if (f.baseline != nullptr) {
            auto found = nanoseconds.find(f.baseline);
            haveBaseline = found != nanoseconds.end();
            if (haveBaseline)
                baseline = found->second;
        }
        char goal[16];
        std::snprintf(goal, sizeof(goal), "<= %g", f.goal);
        if (measured == nanoseconds.end() || !haveBaseline) {
            std::printf("%-10s %9s %8s   not measured in this run (not built, or filtered out)\n",
                        f.name, "missing", goal);
            continue;
        }
        // Both sides are nanoseconds, so the ratio has no unit: 30 us over 60 us is 0.5, which
        // still meets a goal of 0.5, as the bound itself counts.
        double ratio = measured->second / baseline;
        std::printf("%-10s %9.3f %8s   %.2f us / %.2f us  %s  (%s)\n", f.name, ratio, goal,
                    measured->second / 1000, baseline / 1000, ratio <= f.goal ? "met" : "MISSED",
                    f.meaning);
        PrintReferences(f, measured->second, nanoseconds);
    }
}

} // namespace bench
