// DisplayScale: the scale from the environment, the X resources or the compositor.
#include <DisplayScale.h>

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace BPrivate {

int ChooseDisplayScale(const char* gdkScale, const char* xftDpi, int outputScale)
{
    // Only a single digit counts: "2" gives 2, while "0", "5", "12" and "2.0" fall through to the
    // dpi.
    if (gdkScale != nullptr && std::strlen(gdkScale) == 1 && gdkScale[0] >= '1' &&
        gdkScale[0] <= '0' + kMaxDisplayScale)
        return gdkScale[0] - '0';
    if (xftDpi != nullptr && *xftDpi != '\0') {
        char* end = nullptr;
        double dpi = std::strtod(xftDpi, &end);
        // The whole string must be a number, so "144dpi" is ignored. 144 / 96 + 0.5 is 2.0 and
        // gives 2; 120 gives 1.75 and so 1. Clamping comes before the conversion to int, which a
        // huge dpi would overflow.
        if (end != xftDpi && *end == '\0' && std::isfinite(dpi) && dpi > 0)
            return int(std::clamp(std::floor(dpi / 96 + 0.5), 1.0, double(kMaxDisplayScale)));
    }
    if (outputScale > 0)
        return std::min(outputScale, kMaxDisplayScale);
    return 1;
}

int ChooseWindowScale(int scale, int outputScale)
{
    // Scale 2 on an output of 2 gives 2; scale 3 on an output of 2 gives 1.
    return outputScale > 1 && scale == outputScale ? outputScale : 1;
}

std::string ReadXftDpi()
{
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return {};
    Display* display = XOpenDisplay(name);
    if (display == nullptr)
        return {};
    std::string value;
    // The resources xrdb loaded are a property of the root window, read as one string.
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        if (XrmDatabase database = XrmGetStringDatabase(resources)) {
            char* type = nullptr;
            XrmValue found;
            // The found value points into the database, so it is copied before the database is
            // destroyed.
            if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &found) && found.addr)
                value.assign(found.addr, std::strlen(found.addr));
            XrmDestroyDatabase(database);
        }
    }
    XCloseDisplay(display);
    return value;
}

} // namespace BPrivate
