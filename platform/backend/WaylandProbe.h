// WaylandProbe: what SDL's Wayland driver will find at the compositor, asked before it starts.
#pragma once

#include <string>

namespace BPrivate {

struct WaylandProbe
{
    // SDL 2.26's video crashes in its start-up without a seat (a compositor with no input
    // devices, as weston's headless backend).
    bool seat = false;
    // The largest scale among the outputs, 0 when none told one. The largest: a window drawn
    // for it is sharp there and, on a smaller output, reduced rather than magnified.
    int outputScale = 0;
};

// Connects to the compositor of WAYLAND_DISPLAY (as SDL would), reads its globals and the
// outputs' scales, and disconnects. False, with the reason in why, when there is none.
bool ProbeWayland(WaylandProbe* probe, std::string* why);

} // namespace BPrivate
