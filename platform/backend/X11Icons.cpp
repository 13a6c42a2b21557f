// X11Icons: every size of the application's icon on an X window, where SDL would set one.
#include "X11Icons.h"

#include "X11Window.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace BPrivate {

bool SetX11Icons(SDL_Window* window, const std::vector<IconImage>& icons)
{
    Display* display = nullptr;
    unsigned long id = 0;
    if (!X11Window(window, &display, &id))
        return false;
    // The property's format is 32 bits, which Xlib carries in longs: for each image its width,
    // its height, then its pixels.
    std::vector<unsigned long> data;
    for (const IconImage& icon : icons) {
        data.push_back(static_cast<unsigned long>(icon.width));
        data.push_back(static_cast<unsigned long>(icon.height));
        data.insert(data.end(), icon.pixels.begin(), icon.pixels.end());
    }
    const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
    XChangeProperty(display, id, property, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
    XFlush(display);
    return true;
}

} // namespace BPrivate
