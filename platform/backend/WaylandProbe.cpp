// WaylandProbe: one registry round trip for the globals, a second one for the outputs' events.
#include "WaylandProbe.h"

#include <wayland-client.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace BPrivate {

namespace {
// wl_output sends its scale from version 2 on.
constexpr uint32_t kOutputScaleVersion = 2;

struct Globals
{
    WaylandProbe* probe = nullptr;
    wl_registry* registry = nullptr;
    std::vector<wl_output*> outputs;
};

void OnGeometry(void*, wl_output*, int32_t, int32_t, int32_t, int32_t, int32_t, const char*,
                const char*, int32_t)
{
}

void OnMode(void*, wl_output*, uint32_t, int32_t, int32_t, int32_t) {}

void OnDone(void*, wl_output*) {}

void OnScale(void* data, wl_output*, int32_t factor)
{
    auto* probe = static_cast<WaylandProbe*>(data);
    probe->outputScale = std::max(probe->outputScale, int(factor));
}

void OnText(void*, wl_output*, const char*) {}

// Bound at version 2, the output sends no name or description; both are there for the
// listener's size.
const wl_output_listener kOutputListener = {OnGeometry, OnMode, OnDone, OnScale, OnText, OnText};

void OnGlobal(void* data, wl_registry* registry, uint32_t name, const char* interface,
              uint32_t version)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0) {
        globals->probe->seat = true;
    } else if (std::strcmp(interface, wl_output_interface.name) == 0 &&
               version >= kOutputScaleVersion) {
        auto* output = static_cast<wl_output*>(
            wl_registry_bind(registry, name, &wl_output_interface, kOutputScaleVersion));
        if (output) {
            wl_output_add_listener(output, &kOutputListener, globals->probe);
            globals->outputs.push_back(output);
        }
    }
}

void OnGlobalRemove(void*, wl_registry*, uint32_t) {}

const wl_registry_listener kRegistryListener = {OnGlobal, OnGlobalRemove};
} // namespace

bool ProbeWayland(WaylandProbe* probe, std::string* why)
{
    wl_display* display = wl_display_connect(nullptr);
    if (!display) {
        *why = "no Wayland compositor to connect to";
        return false;
    }
    Globals globals;
    globals.probe = probe;
    globals.registry = wl_display_get_registry(display);
    if (globals.registry) {
        wl_registry_add_listener(globals.registry, &kRegistryListener, &globals);
        wl_display_roundtrip(display);
        // The outputs bound in the first round answer with their geometry, modes and scale.
        if (!globals.outputs.empty())
            wl_display_roundtrip(display);
        for (wl_output* output : globals.outputs)
            wl_output_destroy(output);
        wl_registry_destroy(globals.registry);
    }
    wl_display_disconnect(display);
    return true;
}

} // namespace BPrivate
