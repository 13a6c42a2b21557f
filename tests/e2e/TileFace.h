// What a board cell shows on screen, read from pixel colours: empty, a tile with four edge
// digits, or something that is neither (covered, half drawn).
#pragma once

#include "Image.h"
#include "Rgb.h"

#include <array>
#include <string>

class TileFace
{
public:
    enum class Kind
    {
        Empty,
        Tile,
        Unknown
    };
    enum Edge
    {
        kLeft,
        kTop,
        kRight,
        kBottom
    };

    // Reads the cell whose face covers screen pixels left..left+size, top..top+size.
    static TileFace Read(const Image& shot, int left, int top, int size);

    static TileFace Empty()
    {
        TileFace face;
        face.kind = Kind::Empty;
        return face;
    }
    // The triangle colour of each digit (the electronic colour code).
    static Rgb DigitColour(int digit);

    Kind kind = Kind::Unknown;
    std::array<int, 4> edges = {-1, -1, -1, -1}; // left, top, right, bottom; 0 to 9
    std::string why;                             // for Unknown: what did not fit

    bool IsEmpty() const { return kind == Kind::Empty; }
    bool IsTile() const { return kind == Kind::Tile; }
    bool operator==(const TileFace& other) const
    {
        return kind == other.kind && edges == other.edges;
    }
    // "empty", "tile 3 0 7 9", "unknown (...)".
    std::string Describe() const;
};
