// Menu geometry from text pixels: dark, unlike the pale menu, its separators and its border.
#include "MenuReader.h"

namespace {

bool IsText(const Rgb& c)
{
    return c.r < 110 && c.g < 110 && c.b < 110;
}

bool IsLightGrey(const Rgb& c)
{
    return c.Near(Rgb{c.r, c.r, c.r}, 3) && c.r >= 140;
}

// Runs of true entries; gaps of at most maxGap false entries join their neighbours, so that
// the letters of one word make one run.
std::vector<MenuReader::Span> Runs(const std::vector<bool>& marks, int origin, int maxGap)
{
    std::vector<MenuReader::Span> runs;
    int gap = 0;
    for (int i = 0; i < int(marks.size()); i++) {
        if (!marks[i]) {
            gap++;
            continue;
        }
        if (!runs.empty() && gap <= maxGap && origin + i - runs.back().last <= maxGap + 1)
            runs.back().last = origin + i;
        else
            runs.push_back({origin + i, origin + i});
        gap = 0;
    }
    return runs;
}

} // namespace

std::vector<MenuReader::Span> MenuReader::BarTitles(const Image& shot, const WindowInfo& window,
                                                    int barBottom)
{
    std::vector<bool> columns(size_t(window.width), false);
    for (int x = 0; x < window.width; x++) {
        for (int y = 0; y < barBottom; y++)
            columns[size_t(x)] = columns[size_t(x)] || IsText(shot.At(window.x + x, window.y + y));
    }
    // Letters stand a few pixels apart at most; titles are separated by their margins.
    return Runs(columns, window.x, 6);
}

std::vector<MenuReader::Span> MenuReader::Items(const Image& shot, const WindowInfo& menu)
{
    std::vector<bool> rows(size_t(menu.height), false);
    // One pixel in from each side: the border is not text.
    for (int y = 1; y + 1 < menu.height; y++) {
        for (int x = 1; x + 1 < menu.width; x++)
            rows[size_t(y)] = rows[size_t(y)] || IsText(shot.At(menu.x + x, menu.y + y));
    }
    // Rows within one item's text touch; items are a few empty rows apart.
    return Runs(rows, menu.y, 1);
}

int MenuReader::BarBottom(const Image& shot, const WindowInfo& window)
{
    // Down the column next to the right edge, where no title stands: the bar is light grey
    // (its fill and its lower edge line); the first other colour is the window's background.
    int x = window.x + window.width - 3;
    int y = 0;
    while (y < window.height && IsLightGrey(shot.At(x, window.y + y)))
        y++;
    return y == 0 ? -1 : y - 1;
}
