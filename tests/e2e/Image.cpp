// Pictures through SDL2_image: loaded into plain RGB rows, cut out and saved as PNG.
#include "Image.h"

#include "Command.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <set>

// Every source format is converted to one 32-bit layout first, so a single loop can copy any of
// them. Alpha is dropped, not blended: a transparent pixel keeps its stored colour.
std::optional<Image> Image::Load(const std::string& path)
{
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (loaded == nullptr)
        return std::nullopt;
    // RGBA32 means the bytes lie in memory as R, G, B, A on either byte order, which the 4 * x
    // indexing below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr)
        return std::nullopt;
    Image image;
    image.fWidth = rgba->w;
    image.fHeight = rgba->h;
    image.fPixels.resize(size_t(rgba->w) * size_t(rgba->h));
    for (int y = 0; y < rgba->h; y++) {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond 4 * w.
        const uint8_t* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
        for (int x = 0; x < rgba->w; x++)
            image.fPixels[size_t(y) * size_t(rgba->w) + size_t(x)] = {row[4 * x], row[4 * x + 1],
                                                                      row[4 * x + 2]};
    }
    SDL_FreeSurface(rgba);
    return image;
}

std::optional<Image> Image::ScreenShot(const std::string& path)
{
    // An earlier shot at this path goes first, so it cannot be read back as the new one.
    std::remove(path.c_str());
    // A low compression level: the file is read back at once, and shots are taken often.
    if (!Command::Succeeds(
            {"import", "-window", "root", "-define", "png:compression-level=1", "png:" + path},
            std::chrono::seconds(20)))
        return std::nullopt;
    return Load(path);
}

Rgb Image::At(int x, int y) const
{
    if (!Contains(x, y))
        return {};
    return fPixels[size_t(y) * size_t(fWidth) + size_t(x)];
}

bool Image::SavePng(const std::string& path, int x, int y, int width, int height) const
{
    // right and bottom are exclusive: x = -10 and width = 50 on a picture 100 wide save columns 0
    // to 39. A rectangle wholly outside gives false, and no file is written.
    int left = std::max(x, 0);
    int top = std::max(y, 0);
    int right = std::min(x + width, fWidth);
    int bottom = std::min(y + height, fHeight);
    if (right <= left || bottom <= top)
        return false;
    SDL_Surface* out =
        SDL_CreateRGBSurfaceWithFormat(0, right - left, bottom - top, 24, SDL_PIXELFORMAT_RGB24);
    if (out == nullptr)
        return false;
    for (int row = top; row < bottom; row++) {
        uint8_t* line = static_cast<uint8_t*>(out->pixels) + (row - top) * out->pitch;
        for (int column = left; column < right; column++) {
            Rgb c = At(column, row);
            uint8_t* p = line + 3 * (column - left);
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
        }
    }
    bool saved = IMG_SavePNG(out, path.c_str()) == 0;
    SDL_FreeSurface(out);
    return saved;
}

// step must be positive, or the loops do not end. Parts of area outside the shot count as black.
size_t ColoursIn(const Image& shot, const WindowInfo& area, int step)
{
    std::set<int> seen;
    for (int y = area.y; y < area.y + area.height; y += step)
        for (int x = area.x; x < area.x + area.width; x += step)
            seen.insert(shot.At(x, y).r << 16 | shot.At(x, y).g << 8 | shot.At(x, y).b);
    return seen.size();
}

std::optional<WindowInfo> ChangedArea(const Image& before, const Image& after,
                                      const WindowInfo& area, const WindowInfo* skip)
{
    // The bounds start inside out, so the first differing pixel sets all four.
    int left = area.x + area.width, top = area.y + area.height, right = -1, bottom = -1;
    for (int y = area.y; y < area.y + area.height; y++) {
        for (int x = area.x; x < area.x + area.width; x++) {
            if ((skip != nullptr && skip->Contains(x, y)) || before.At(x, y) == after.At(x, y))
                continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // A differing pixel lies inside at least one shot, as both read black elsewhere, so its x is
    // never negative and -1 can only mean no difference.
    if (right < 0)
        return std::nullopt;
    // Both edges are inclusive, hence the + 1: differences in columns 12 to 15 give a width of 4.
    return WindowInfo{0, "", left, top, right - left + 1, bottom - top + 1};
}
