// WaylandSeat: whether the Wayland compositor SDL would reach offers a seat.
#pragma once

#include <string>

namespace BPrivate {

// Connects to the compositor of WAYLAND_DISPLAY (as SDL would), looks for a wl_seat among
// its globals and disconnects. SDL 2.26's video crashes in its start-up without one (a
// compositor with no input devices, as weston's headless backend); false, with the reason in
// why, when there is no compositor or it offers no seat.
bool WaylandOffersSeat(std::string* why);

} // namespace BPrivate
