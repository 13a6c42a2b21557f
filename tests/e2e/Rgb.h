// One screen pixel's colour, as the tests compare and print it.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <ostream>

struct Rgb
{
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;

    bool operator==(const Rgb&) const = default;

    // Every channel within tolerance of the other colour's.
    bool Near(const Rgb& other, int tolerance) const
    {
        return std::abs(r - other.r) <= tolerance && std::abs(g - other.g) <= tolerance &&
               std::abs(b - other.b) <= tolerance;
    }

    int Distance(const Rgb& other) const
    {
        return std::abs(r - other.r) + std::abs(g - other.g) + std::abs(b - other.b);
    }

    friend std::ostream& operator<<(std::ostream& out, const Rgb& c)
    {
        return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << ")";
    }
};
