// WaylandSeat: one registry round trip to the compositor, looking for a seat.
#include "WaylandSeat.h"

#include <wayland-client.h>

#include <cstring>

namespace BPrivate {

namespace {
// Runs once for each global the registry announces; data is the bool whose address was given along
// with the listener.
void OnGlobal(void* data, wl_registry*, uint32_t, const char* interface, uint32_t)
{
    if (std::strcmp(interface, wl_seat_interface.name) == 0)
        *static_cast<bool*>(data) = true;
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kListener = {OnGlobal, OnGlobalRemove};
} // namespace

bool WaylandOffersSeat(std::string* why)
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        *why = "no Wayland compositor to connect to";
        return false;
    }
    bool seat = false;
    wl_registry* registry = wl_display_get_registry(display);
    if (registry) {
        wl_registry_add_listener(registry, &kListener, &seat);
        // The globals arrive as events, so they are dispatched here. Once the round trip returns,
        // the compositor has announced those it had when the registry was requested; without it
        // the flag would stay false.
        wl_display_roundtrip(display);
        wl_registry_destroy(registry);
    }
    wl_display_disconnect(display);
    // On success why is left as it was.
    if (!seat)
        *why = "the Wayland compositor offers no seat (no keyboard or pointer)";
    return seat;
}

} // namespace BPrivate
