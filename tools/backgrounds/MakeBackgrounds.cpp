// Draws the shipped background pictures: calm procedural patterns that tile seamlessly.
//   make_backgrounds <folder>   writes Linen.png, Slate.jpg, Parquet.png and Dunes.jpg
#include <PictureFiles.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Color
{
    double r, g, b;
};

Color Mix(Color a, Color b, double t)
{
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Value noise on a lattice that wraps around, so that the picture's right edge meets its
// left edge and its bottom its top.
class PeriodicNoise
{
public:
    PeriodicNoise(int cells, uint32_t seed) : fCells(cells), fValues(size_t(cells * cells))
    {
        uint32_t state = seed;
        for (double& value : fValues) {
            state = state * 1664525u + 1013904223u;
            value = double(state >> 8) / double(1u << 24);
        }
    }

    // u and v run over [0, 1) across one tile.
    double At(double u, double v) const
    {
        const double x = u * fCells;
        const double y = v * fCells;
        const int x0 = int(std::floor(x));
        const int y0 = int(std::floor(y));
        const double fx = Smooth(x - x0);
        const double fy = Smooth(y - y0);
        const double a = Value(x0, y0), b = Value(x0 + 1, y0);
        const double c = Value(x0, y0 + 1), d = Value(x0 + 1, y0 + 1);
        return (a + (b - a) * fx) * (1 - fy) + (c + (d - c) * fx) * fy;
    }

    // Several octaves with doubled lattices; each octave wraps by itself.
    static double Fractal(const std::vector<PeriodicNoise>& octaves, double u, double v)
    {
        double sum = 0, weight = 1, total = 0;
        for (const PeriodicNoise& octave : octaves) {
            sum += octave.At(u, v) * weight;
            total += weight;
            weight *= 0.5;
        }
        return sum / total;
    }

private:
    static double Smooth(double t) { return t * t * (3 - 2 * t); }
    double Value(int x, int y) const
    {
        x = ((x % fCells) + fCells) % fCells;
        y = ((y % fCells) + fCells) % fCells;
        return fValues[size_t(y * fCells + x)];
    }

    int fCells;
    std::vector<double> fValues;
};

std::vector<PeriodicNoise> Octaves(int firstCells, int count, uint32_t seed)
{
    std::vector<PeriodicNoise> octaves;
    for (int i = 0; i < count; i++)
        octaves.emplace_back(firstCells << i, seed + uint32_t(i) * 7919u);
    return octaves;
}

using Shader = std::function<Color(double u, double v, int x, int y)>;

SDL_Surface* Render(int size, const Shader& shader)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 24, SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr)
        return nullptr;
    for (int y = 0; y < size; y++) {
        uint8_t* row = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < size; x++) {
            const Color c = shader(double(x) / size, double(y) / size, x, y);
            row[x * 3 + 0] = uint8_t(std::clamp(c.r, 0.0, 255.0));
            row[x * 3 + 1] = uint8_t(std::clamp(c.g, 0.0, 255.0));
            row[x * 3 + 2] = uint8_t(std::clamp(c.b, 0.0, 255.0));
        }
    }
    return surface;
}

// Fine woven threads in warm grey: crossing periodic stripes with a little fibre noise.
Color Linen(double u, double v, int, int, const std::vector<PeriodicNoise>& fibre)
{
    const double warp = 0.5 + 0.5 * std::sin(2 * kPi * 64 * u);
    const double weft = 0.5 + 0.5 * std::sin(2 * kPi * 64 * v);
    const double n = PeriodicNoise::Fractal(fibre, u, v);
    const double t = 0.35 * warp * weft + 0.65 * n;
    return Mix(Color{150, 142, 128}, Color{184, 176, 160}, t);
}

// Cool blue-grey stone with soft cloudy veins.
Color Slate(double u, double v, int, int, const std::vector<PeriodicNoise>& cloud)
{
    const double n = PeriodicNoise::Fractal(cloud, u, v);
    const double vein = std::pow(1 - std::abs(std::sin(2 * kPi * (u + v) + 6 * n)), 6);
    const Color stone = Mix(Color{52, 64, 78}, Color{86, 100, 116}, n);
    return Mix(stone, Color{110, 124, 140}, 0.35 * vein);
}

// Four muted wooden squares, their grain turned by a quarter from one square to the next.
Color Parquet(double u, double v, int x, int y, int size, const std::vector<PeriodicNoise>& grain)
{
    const int half = size / 2;
    const bool across = ((x / half) + (y / half)) % 2 == 0;
    const double along = across ? u : v;
    const double n = PeriodicNoise::Fractal(grain, u, v);
    const double rings = 0.5 + 0.5 * std::sin(2 * kPi * (8 * along + 2.5 * n));
    Color wood = Mix(Color{112, 84, 58}, Color{142, 110, 78}, 0.55 * rings + 0.45 * n);
    // A dark seam along the squares' edges; the picture's own edges are seams too.
    const int sx = x % half, sy = y % half;
    if (sx == 0 || sy == 0 || sx == half - 1 || sy == half - 1)
        wood = Mix(wood, Color{60, 44, 30}, 0.6);
    return wood;
}

// Gentle sand ripples in pale ochre, bent by a slow noise.
Color Dunes(double u, double v, int, int, const std::vector<PeriodicNoise>& drift)
{
    const double n = PeriodicNoise::Fractal(drift, u, v);
    const double ripple = 0.5 + 0.5 * std::sin(2 * kPi * (6 * v + 1 * u) + 3 * n);
    return Mix(Color{176, 150, 108}, Color{204, 182, 140}, 0.6 * ripple + 0.4 * n);
}

// The shipped pictures' JPEG quality.
constexpr int kJpegQuality = 90;

bool Save(SDL_Surface* surface, const std::string& path)
{
    return SavePicture(surface, path, kJpegQuality, "make_backgrounds");
}

} // namespace

int main(int argc, char** argv)
{
    return RunGenerator(argc, argv, "make_backgrounds <folder>", [](const std::string& folder) {
        const auto fibre = Octaves(16, 4, 11);
        const auto cloud = Octaves(4, 5, 23);
        const auto grain = Octaves(8, 3, 37);
        const auto drift = Octaves(2, 4, 41);

        bool ok = true;
        ok &= Save(
            Render(128, [&](double u, double v, int x, int y) { return Linen(u, v, x, y, fibre); }),
            folder + "/Linen.png");
        ok &= Save(
            Render(256, [&](double u, double v, int x, int y) { return Slate(u, v, x, y, cloud); }),
            folder + "/Slate.jpg");
        ok &= Save(Render(128, [&](double u, double v, int x,
                                   int y) { return Parquet(u, v, x, y, 128, grain); }),
                   folder + "/Parquet.png");
        ok &= Save(
            Render(256, [&](double u, double v, int x, int y) { return Dunes(u, v, x, y, drift); }),
            folder + "/Dunes.jpg");
        return ok;
    });
}
