// Reads a cell by sampling each triangle well inside it, away from its digit label.
#include "TileFace.h"

#include <BoardGeometry.h>

#include <sstream>

namespace {

constexpr Rgb kFace = {224, 224, 224};

Rgb FaceColour(int digit)
{
    const rgb_color colour = BoardGeometry::FaceColor(uint8(digit));
    return Rgb{colour.red, colour.green, colour.blue};
}

// Probe points as fractions of the tile size, one per triangle. Each lies deep inside its
// triangle (over 6 pixels from the diagonals at the smallest tile) and beside its label:
// the left and right labels sit on the middle line, the top and bottom ones are centred.
constexpr double kProbe[4][2] = {
    {0.10, 0.30}, // left triangle, above the left label
    {0.30, 0.10}, // top triangle, left of the top label
    {0.90, 0.70}, // right triangle, below the right label
    {0.70, 0.90}, // bottom triangle, right of the bottom label
};

// The digit whose colour is this one, or -1. Triangles are drawn unblended, so the screen
// holds the table's colours; the margin only absorbs a depth conversion.
int DigitOf(const Rgb& c)
{
    for (int digit = 0; digit < 10; digit++) {
        if (c.Near(FaceColour(digit), 4))
            return digit;
    }
    return -1;
}

} // namespace

Rgb TileFace::DigitColour(int digit)
{
    return digit >= 0 && digit < 10 ? FaceColour(digit) : Rgb{};
}

TileFace TileFace::Read(const Image& shot, int left, int top, int size)
{
    TileFace face;
    std::array<Rgb, 4> probes;
    for (int edge = 0; edge < 4; edge++)
        probes[edge] =
            shot.At(left + int(kProbe[edge][0] * size), top + int(kProbe[edge][1] * size));

    bool flat = true;
    for (const Rgb& c : probes)
        flat = flat && c == kFace;
    if (flat) {
        // An empty cell: the face colour inside, sunken: dark at the left and top edges,
        // light at the right and bottom ones.
        int middle = size / 2;
        Rgb leftEdge = shot.At(left, top + middle);
        Rgb topEdge = shot.At(left + middle, top);
        Rgb rightEdge = shot.At(left + size, top + middle);
        Rgb bottomEdge = shot.At(left + middle, top + size);
        auto dark = [](const Rgb& c) { return c.r < 140 && c.g < 140 && c.b < 140; };
        auto light = [](const Rgb& c) { return c.r > 240 && c.g > 240 && c.b > 240; };
        if (dark(leftEdge) && dark(topEdge) && light(rightEdge) && light(bottomEdge)) {
            face.kind = Kind::Empty;
            return face;
        }
        std::ostringstream why;
        why << "flat face without a sunken frame: edges left " << leftEdge << " top " << topEdge
            << " right " << rightEdge << " bottom " << bottomEdge;
        face.why = why.str();
        return face;
    }

    for (int edge = 0; edge < 4; edge++) {
        int digit = DigitOf(probes[edge]);
        if (digit < 0) {
            std::ostringstream why;
            why << "probe " << edge << " has " << probes[edge] << ", no digit colour";
            face.why = why.str();
            face.edges = {-1, -1, -1, -1};
            return face;
        }
        face.edges[edge] = digit;
    }
    face.kind = Kind::Tile;
    return face;
}

std::string TileFace::Describe() const
{
    std::ostringstream text;
    switch (kind) {
    case Kind::Empty:
        text << "empty";
        break;
    case Kind::Tile:
        text << "tile l" << edges[kLeft] << " t" << edges[kTop] << " r" << edges[kRight] << " b"
             << edges[kBottom];
        break;
    case Kind::Unknown:
        text << "unknown (" << why << ")";
        break;
    }
    return text.str();
}
