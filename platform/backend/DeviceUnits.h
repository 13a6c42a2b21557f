// DeviceUnits: between the display's device pixels, SDL's window coordinates and the units
// above the backend.
#pragma once

#include <Point.h>

#include <algorithm>
#include <cmath>

namespace BPrivate {

// Fixed once the display is open.
struct DeviceUnits
{
    // Device pixels per unit (1 to 4).
    int scale = 1;
    // Device pixels per SDL window coordinate: 1, or the output's scale for windows whose
    // buffers the compositor shows 1:1 (then sizes, places and the pointer are in the
    // compositor's logical coordinates).
    int windowScale = 1;

    float WindowToUnits(int coordinate) const
    {
        return float(double(coordinate) * windowScale / scale);
    }
    int UnitsToWindow(float units) const
    {
        return int(std::lround(double(units) * scale / windowScale));
    }
    // A whole number of units, at least one, in window coordinates.
    int SizeToWindow(int units) const { return std::max(1, units) * scale / windowScale; }
    int SizeToUnits(int coordinate) const { return std::max(1, coordinate * windowScale / scale); }
    // A pointer at window coordinates (x, y): the centre of the device pixels it covers, so
    // that the s pixels of a unit all name that unit's centre give or take less than half a
    // unit.
    BPoint PointerInUnits(int x, int y) const
    {
        double offset = (windowScale - 1) / 2.0 - (scale - 1) / 2.0;
        return BPoint(float((double(x) * windowScale + offset) / scale),
                      float((double(y) * windowScale + offset) / scale));
    }
};

} // namespace BPrivate
