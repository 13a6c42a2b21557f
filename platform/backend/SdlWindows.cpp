// SdlWindows: SDL windows, their window events, window-surface presenting, the icon.
#include "SdlWindows.h"

#include "X11Errors.h"

#include "FrameStore.h"
#include "X11Gravity.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace BPrivate {

namespace {
// Surfaces whose bytes are our B, G, R, A (or B, G, R, unused) on a little-endian machine.
bool IsOurFormat(const SDL_Surface* surface)
{
    return surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
           surface->format->format == SDL_PIXELFORMAT_RGB888;
}

render::Surface PixelsOf(SDL_Surface* surface)
{
    return {static_cast<uint8_t*>(surface->pixels), surface->w, surface->h, surface->pitch};
}
} // namespace

SdlWindows::~SdlWindows()
{
    for (auto& [id, window] : fWindows) {
        ReleaseRenderer(window);
        fLingering.Destroy(window.window, window.scratch, false);
    }
}

SdlWindows::Window* SdlWindows::Find(int32 id)
{
    auto it = fWindows.find(id);
    return it == fWindows.end() ? nullptr : &it->second;
}

const SdlWindows::Window* SdlWindows::Find(int32 id) const
{
    auto it = fWindows.find(id);
    return it == fWindows.end() ? nullptr : &it->second;
}

int32 SdlWindows::IdOf(Uint32 sdlWindowId) const
{
    for (const auto& [id, window] : fWindows) {
        if (SDL_GetWindowID(window.window) == sdlWindowId)
            return id;
    }
    return 0;
}

bool SdlWindows::Origin(int32 id, int* x, int* y) const
{
    const Window* window = Find(id);
    if (!window)
        return false;
    if (fPlaceWindows)
        return OsOrigin(id, x, y);
    *x = fUnits.UnitsToWindow(window->place.x);
    *y = fUnits.UnitsToWindow(window->place.y);
    return true;
}

bool SdlWindows::OsOrigin(int32 id, int* x, int* y) const
{
    const Window* window = Find(id);
    if (!window)
        return false;
    SDL_GetWindowPosition(window->window, x, y);
    return true;
}

void SdlWindows::DestroyedByDisplay(unsigned long x11Id, EventSink& sink)
{
    // A window we destroy ourselves was noted as gone before, and has left fWindows.
    if (X11WindowKnownGone(x11Id))
        return;
    for (const auto& [id, window] : fWindows) {
        if (X11WindowId(window.window) != x11Id)
            continue;
        NoteX11WindowDestroyedByOthers(window.window);
        InputEvent out;
        out.window = id;
        out.type = InputEvent::Type::Close;
        sink.HandleEvent(out);
        return;
    }
}

void SdlWindows::Translate(const SDL_Event& event, EventSink& sink)
{
    int32 id = IdOf(event.window.windowID);
    if (id == 0)
        return;
    InputEvent out;
    out.window = id;
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        out.type = InputEvent::Type::Close;
        break;
    case SDL_WINDOWEVENT_MOVED:
        // Where windows cannot be placed, their place is the one the desktop gave.
        if (!fPlaceWindows)
            return;
        out.type = InputEvent::Type::Moved;
        out.leftTop = BPoint(fUnits.WindowToUnits(event.window.data1),
                             fUnits.WindowToUnits(event.window.data2));
        if (Window* window = Find(id))
            window->place = out.leftTop;
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        out.type = InputEvent::Type::Resized;
        out.width = fUnits.SizeToUnits(event.window.data1);
        out.height = fUnits.SizeToUnits(event.window.data2);
        Repaint(id);
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        Repaint(id);
        return;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        out.type = InputEvent::Type::Activated;
        out.active = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN:
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
        out.type = InputEvent::Type::Minimized;
        out.minimized = event.window.event == SDL_WINDOWEVENT_MINIMIZED ||
                        event.window.event == SDL_WINDOWEVENT_HIDDEN;
        break;
    default:
        return;
    }
    sink.HandleEvent(out);
}

void SdlWindows::Create(int32 id, const WindowTraits& traits)
{
    // A popup opens at a place on the screen, which a display that places every window
    // itself cannot give it (SDL 2.26 crashes showing one on Wayland).
    if (traits.popup && !fPlaceWindows)
        return;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (traits.popup)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR |
                 SDL_WINDOW_ALWAYS_ON_TOP;
    else if (traits.borderless)
        flags |= SDL_WINDOW_BORDERLESS;
    if (traits.resizable && !traits.popup)
        flags |= SDL_WINDOW_RESIZABLE;
    // SDL then sets the output's scale on the window's buffers, so that frames drawn at it
    // are shown 1:1.
    if (fUnits.windowScale > 1)
        flags |= SDL_WINDOW_ALLOW_HIGHDPI;
    int width = fUnits.SizeToWindow(int(traits.frame.Width()) + 1);
    int height = fUnits.SizeToWindow(int(traits.frame.Height()) + 1);
    int x = fPlaceWindows ? fUnits.UnitsToWindow(traits.frame.left) : int(SDL_WINDOWPOS_UNDEFINED);
    int y = fPlaceWindows ? fUnits.UnitsToWindow(traits.frame.top) : int(SDL_WINDOWPOS_UNDEFINED);
    SDL_Window* window = SDL_CreateWindow(traits.title.c_str(), x, y, width, height, flags);
    if (!window) {
        std::fprintf(stderr, "cannot create a window: %s\n", SDL_GetError());
        return;
    }
    // A menu shows no icon anywhere; every other window carries every size of it, and goes
    // where it is put with its frame around it.
    if (!traits.popup) {
        ApplyIcon(window);
        if (fPlaceWindows)
            UseX11StaticGravity(window);
    }
    Window& record = fWindows[id];
    record.window = window;
    record.traits = traits;
    record.place = traits.frame.LeftTop();
    NoteX11WindowMade(window);
}

void SdlWindows::Destroy(int32 id)
{
    Window* window = Find(id);
    if (!window)
        return;
    if (window->shown)
        CommitBeforeHiding(id);
    ReleaseRenderer(*window);
    fLingering.Destroy(window->window, window->scratch, window->shown);
    fWindows.erase(id);
}

void SdlWindows::Show(int32 id, bool shown)
{
    Window* window = Find(id);
    if (!window || window->shown == shown)
        return;
    window->shown = shown;
    if (!shown) {
        CommitBeforeHiding(id);
        SDL_HideWindow(window->window);
        return;
    }
    SDL_ShowWindow(window->window);
    Repaint(id);
}

void SdlWindows::SetModalFor(int32 id, int32 parent)
{
    Window* window = Find(id);
    Window* owner = Find(parent);
    // Only a hint to the window manager; displays without one say so, which changes nothing.
    if (window && owner)
        SDL_SetWindowModalFor(window->window, owner->window);
}

void SdlWindows::Raise(int32 id)
{
    if (Window* window = Find(id))
        SDL_RaiseWindow(window->window);
}

void SdlWindows::Focus(int32 id)
{
    Window* window = Find(id);
    // X refuses the focus to a window that is not mapped; Wayland gives none to clients
    // (SDL says so, and nothing changes).
    if (window && window->shown)
        SDL_SetWindowInputFocus(window->window);
}

void SdlWindows::Move(int32 id, BPoint leftTop)
{
    Window* window = Find(id);
    if (!window)
        return;
    window->place = leftTop;
    if (!fPlaceWindows)
        return;
    const int x = fUnits.UnitsToWindow(leftTop.x);
    const int y = fUnits.UnitsToWindow(leftTop.y);
    // Windows of static gravity move on X by themselves; menus have no frame.
    if (window->traits.popup || !MoveX11Window(window->window, x, y))
        SDL_SetWindowPosition(window->window, x, y);
}

void SdlWindows::Resize(int32 id, int32 width, int32 height)
{
    Window* window = Find(id);
    if (!window)
        return;
    SDL_SetWindowSize(window->window, fUnits.SizeToWindow(int(width)),
                      fUnits.SizeToWindow(int(height)));
    // SDL moves a window of fixed size on X after resizing it, to where the default gravity
    // would keep it; a window of static gravity goes back to its own place.
    if (fPlaceWindows && !window->traits.popup && !window->traits.resizable)
        MoveX11Window(window->window, fUnits.UnitsToWindow(window->place.x),
                      fUnits.UnitsToWindow(window->place.y));
    if (window->scratch) {
        SDL_FreeSurface(window->scratch);
        window->scratch = nullptr;
    }
}

void SdlWindows::SetTitle(int32 id, const char* title)
{
    if (Window* window = Find(id))
        SDL_SetWindowTitle(window->window, title);
}

void SdlWindows::SetIcon(const std::vector<render::Surface>& sizes)
{
    fIcons.clear();
    for (const render::Surface& icon : sizes) {
        IconImage& image = fIcons.emplace_back();
        image.width = icon.width;
        image.height = icon.height;
        // Our B, G, R, A bytes, read as one little-endian word, are 0xAARRGGBB.
        image.pixels.resize(size_t(icon.width) * size_t(icon.height));
        for (int y = 0; y < icon.height; y++) {
            std::memcpy(image.pixels.data() + size_t(y) * icon.width,
                        icon.bits + size_t(y) * icon.bytesPerRow, size_t(icon.width) * 4);
        }
    }
    for (auto& [id, window] : fWindows) {
        if (!window.traits.popup)
            ApplyIcon(window.window);
    }
}

void SdlWindows::ApplyIcon(SDL_Window* window)
{
    if (fIcons.empty() || SetX11Icons(window, fIcons))
        return;
    // Elsewhere SDL takes one picture: the largest, which it scales.
    const IconImage* largest = &fIcons.front();
    for (const IconImage& icon : fIcons) {
        if (icon.width > largest->width)
            largest = &icon;
    }
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint32_t*>(largest->pixels.data()), largest->width, largest->height, 32,
        largest->width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

void SdlWindows::CommitBeforeHiding(int32 id)
{
    // SDL on Wayland answers a configure with the window's geometry but commits nothing until
    // the next frame; hiding then commits that geometry with no buffer, which mutter calls an
    // invalid window geometry ("this will result in client termination in the future"). A
    // frame first commits it with the window's pixels: the last one shown, since the
    // desktop may have let the window's frames go already.
    Window* window = Find(id);
    if (fPlaceWindows || !window)
        return;
    if (!window->renderer) {
        SDL_UpdateWindowSurface(window->window);
    } else if (window->texture) {
        SDL_RenderCopy(window->renderer, window->texture, nullptr, nullptr);
        SDL_RenderPresent(window->renderer);
    }
}

void SdlWindows::Repaint(int32 id)
{
    Present(id, {0, 0, 1 << 20, 1 << 20});
}

void SdlWindows::Present(int32 id, const render::IntRect& area)
{
    Window* window = Find(id);
    if (!window)
        return;
    if (fUnits.windowScale > 1) {
        PresentThroughTexture(id, *window, area);
        return;
    }
    // A window that takes our pixels draws straight into the window surface, under its own
    // lock; held here from before SDL may replace the surface (it frees the old one in
    // SDL_GetWindowSurface after a resize) until the display has read the pixels.
    if (std::shared_ptr<SharedFrame> lent = fFrames.Lendable(id)) {
        std::lock_guard<std::mutex> pixels(lent->mutex);
        SDL_Surface* surface = SDL_GetWindowSurface(window->window);
        if (surface && IsOurFormat(surface) && !SDL_MUSTLOCK(surface)) {
            render::IntRect done = fFrames.ComposeLent(id, *lent, area, PixelsOf(surface));
            if (!done.IsEmpty()) {
                SDL_Rect rect{done.left, done.top, done.CountColumns(), done.CountRows()};
                SDL_UpdateWindowSurfaceRects(window->window, &rect, 1);
            }
            return;
        }
        // Another format: the window keeps pixels of its own, composed below.
        lent->Refuse();
    }
    SDL_Surface* surface = SDL_GetWindowSurface(window->window);
    if (!surface)
        return;
    bool direct = IsOurFormat(surface);
    render::IntRect done;
    if (direct) {
        if (SDL_MUSTLOCK(surface))
            SDL_LockSurface(surface);
        done = fFrames.Compose(id, area, PixelsOf(surface));
        if (SDL_MUSTLOCK(surface))
            SDL_UnlockSurface(surface);
    } else {
        if (window->scratch &&
            (window->scratch->w != surface->w || window->scratch->h != surface->h)) {
            SDL_FreeSurface(window->scratch);
            window->scratch = nullptr;
        }
        if (!window->scratch)
            window->scratch = SDL_CreateRGBSurfaceWithFormat(0, surface->w, surface->h, 32,
                                                             SDL_PIXELFORMAT_ARGB8888);
        if (!window->scratch)
            return;
        done = fFrames.Compose(id, area, PixelsOf(window->scratch));
        if (!done.IsEmpty()) {
            SDL_Rect rect{done.left, done.top, done.CountColumns(), done.CountRows()};
            SDL_BlitSurface(window->scratch, &rect, surface, &rect);
        }
    }
    if (done.IsEmpty())
        return;
    SDL_Rect rect{done.left, done.top, done.CountColumns(), done.CountRows()};
    SDL_UpdateWindowSurfaceRects(window->window, &rect, 1);
}

void SdlWindows::ReleaseRenderer(Window& window)
{
    if (window.texture)
        SDL_DestroyTexture(window.texture);
    if (window.renderer)
        SDL_DestroyRenderer(window.renderer);
    window.texture = nullptr;
    window.renderer = nullptr;
}

void SdlWindows::PresentThroughTexture(int32 id, Window& window, const render::IntRect& area)
{
    if (!window.renderer) {
        window.renderer = SDL_CreateRenderer(window.window, -1, 0);
        if (!window.renderer) {
            std::fprintf(stderr, "cannot draw into a window: %s\n", SDL_GetError());
            return;
        }
    }
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(window.renderer, &width, &height) != 0 || width < 1 || height < 1)
        return;
    if (window.scratch && (window.scratch->w != width || window.scratch->h != height)) {
        SDL_FreeSurface(window.scratch);
        window.scratch = nullptr;
    }
    bool fresh = false;
    if (!window.scratch) {
        // The size changed (here, or in Resize, which lets the scratch go): the texture of
        // the old size goes too.
        if (window.texture)
            SDL_DestroyTexture(window.texture);
        window.scratch =
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
        window.texture = SDL_CreateTexture(window.renderer, SDL_PIXELFORMAT_ARGB8888,
                                           SDL_TEXTUREACCESS_STREAMING, width, height);
        if (!window.scratch || !window.texture) {
            ReleaseRenderer(window);
            if (window.scratch)
                SDL_FreeSurface(window.scratch);
            window.scratch = nullptr;
            return;
        }
        fresh = true;
    }
    // A new texture holds nothing yet: all of it comes from the frame.
    render::IntRect done = fFrames.Compose(
        id, fresh ? render::IntRect{0, 0, width - 1, height - 1} : area, PixelsOf(window.scratch));
    if (done.IsEmpty())
        return;
    SDL_Rect rect{done.left, done.top, done.CountColumns(), done.CountRows()};
    const auto* bits = static_cast<const uint8_t*>(window.scratch->pixels) +
                       size_t(done.top) * size_t(window.scratch->pitch) + size_t(done.left) * 4;
    SDL_UpdateTexture(window.texture, &rect, bits, window.scratch->pitch);
    // Presenting shows the whole texture again; only the rectangle changed.
    SDL_RenderCopy(window.renderer, window.texture, nullptr, nullptr);
    SDL_RenderPresent(window.renderer);
}

} // namespace BPrivate
