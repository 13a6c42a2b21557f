// DeviceUnits: between the display's device pixels and the units above the backend.
#pragma once

#include <Point.h>

#include <cmath>

namespace BPrivate {

// Fixed once the display is open: device pixels per unit (1 to 4).
struct DeviceUnits
{
    int scale = 1;

    float ToUnits(int device) const { return float(device) / float(scale); }
    int ToDevice(float units) const { return int(std::lround(double(units) * scale)); }
    // A device pixel's centre, so that the s pixels of a unit all name that unit's centre
    // give or take less than half a unit.
    BPoint PointerInUnits(int x, int y) const
    {
        double half = (scale - 1) / 2.0;
        return BPoint(float((x - half) / scale), float((y - half) / scale));
    }
};

} // namespace BPrivate
