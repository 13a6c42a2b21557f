// SdlBackend: SDL windows, event translation, window-surface presenting, the error box.
#include "SdlBackend.h"

#include "FrameStore.h"
#include "X11Errors.h"
#include <DisplayScale.h>
#include <InputDefs.h>

#include <OS.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace BPrivate {

std::unique_ptr<Backend> CreateSdlBackend(const SdlBackendOptions& options)
{
    return std::make_unique<SdlBackend>(options);
}

void UseDesktopId(const char* id)
{
    // SDL takes both when its video starts; a value the user set is SDL's own switch.
    setenv("SDL_VIDEO_X11_WMCLASS", id, 0);
    setenv("SDL_VIDEO_WAYLAND_WMCLASS", id, 0);
}

namespace {
// How long a window that went during a click waits for the release at most.
constexpr bigtime_t kLingerTime = 2000000;

int32 ModifiersOf(Uint16 mod)
{
    int32 modifiers = 0;
    if (mod & KMOD_SHIFT)
        modifiers |= B_SHIFT_KEY;
    if (mod & KMOD_CTRL)
        modifiers |= B_COMMAND_KEY;
    if (mod & KMOD_ALT)
        modifiers |= B_OPTION_KEY;
    return modifiers;
}

int32 ButtonsOf(Uint32 state)
{
    int32 buttons = 0;
    if (state & SDL_BUTTON_LMASK)
        buttons |= 1;
    if (state & SDL_BUTTON_RMASK)
        buttons |= 2;
    if (state & SDL_BUTTON_MMASK)
        buttons |= 4;
    return buttons;
}

// The one-byte codes of the keys that do not type a character; false for the others.
bool SpecialKey(SDL_Keycode sym, std::string* bytes, int32* key)
{
    char code = 0;
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        code = B_ENTER;
        break;
    case SDLK_ESCAPE:
        code = B_ESCAPE;
        break;
    case SDLK_LEFT:
        code = B_LEFT_ARROW;
        break;
    case SDLK_RIGHT:
        code = B_RIGHT_ARROW;
        break;
    case SDLK_UP:
        code = B_UP_ARROW;
        break;
    case SDLK_DOWN:
        code = B_DOWN_ARROW;
        break;
    case SDLK_BACKSPACE:
        code = B_BACKSPACE;
        break;
    case SDLK_TAB:
        code = B_TAB;
        break;
    case SDLK_DELETE:
        code = B_DELETE;
        break;
    case SDLK_HOME:
        code = B_HOME;
        break;
    case SDLK_END:
        code = B_END;
        break;
    case SDLK_PAGEUP:
        code = B_PAGE_UP;
        break;
    case SDLK_PAGEDOWN:
        code = B_PAGE_DOWN;
        break;
    default:
        break;
    }
    if (sym >= SDLK_F1 && sym <= SDLK_F12) {
        *bytes = std::string(1, B_FUNCTION_KEY);
        *key = B_F1_KEY + int32(sym - SDLK_F1);
        return true;
    }
    if (sym == SDLK_PAUSE) {
        *bytes = std::string(1, B_FUNCTION_KEY);
        *key = B_PAUSE_KEY;
        return true;
    }
    if (code == 0)
        return false;
    *bytes = std::string(1, code);
    return true;
}
// Surfaces whose bytes are our B, G, R, A (or B, G, R, unused) on a little-endian machine.
bool IsOurFormat(const SDL_Surface* surface)
{
    return surface->format->format == SDL_PIXELFORMAT_ARGB8888 ||
           surface->format->format == SDL_PIXELFORMAT_RGB888;
}

} // namespace

SdlBackend::~SdlBackend()
{
    if (!fOpen)
        return;
    for (auto& [id, window] : fWindows) {
        if (window.scratch)
            SDL_FreeSurface(window.scratch);
        NoteX11WindowGone(window.window);
        SDL_DestroyWindow(window.window);
    }
    fWindows.clear();
    ReapLingering(true);
    SDL_Quit();
    if (fWakeFd >= 0)
        close(fWakeFd);
}

bool SdlBackend::Open(std::string* error)
{
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // SIGINT and SIGTERM are the application's: they become a quit request, not SDL_QUIT.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // A click on a window that is not focused still reaches it, as on the old desktop.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    // SDL asks compositors to stop compositing while its windows are shown, which suits a
    // full-screen game; for a desktop window it only makes some desktops flicker.
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    if (!InitVideo(error))
        return false;
    fOpen = true;
    fCanPlaceWindows =
        fOptions.placeWindows && SDL_strcmp(SDL_GetCurrentVideoDriver(), "wayland") != 0;
    fWakeEvent = SDL_RegisterEvents(1);
    if (SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0) {
        // SDL tells the display only through a window; this one is never shown.
        SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_HIDDEN);
        fXConnection = AttachX11(probe);
        if (probe) {
            NoteX11WindowGone(probe);
            SDL_DestroyWindow(probe);
        }
        if (fXConnection >= 0) {
            fWakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
            SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
        }
    }
    {
        // Chosen once: a change of scale while the game runs is not followed.
        std::string dpi =
            SDL_strcmp(SDL_GetCurrentVideoDriver(), "x11") == 0 ? ReadXftDpi() : std::string();
        fScale =
            ChooseDisplayScale(SDL_getenv("GDK_SCALE"), dpi.empty() ? nullptr : dpi.c_str(), 0);
    }
    UpdateScreenFrame();
    SDL_StartTextInput();
    return true;
}

bool SdlBackend::InitVideo(std::string* error)
{
    if (SDL_Init(0) != 0) {
        if (error)
            *error = SDL_GetError();
        return false;
    }
    // SDL_VIDEODRIVER is SDL's own switch for people who know what they ask for.
    if (SDL_getenv("SDL_VIDEODRIVER")) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return true;
        if (error)
            *error = SDL_GetError();
        SDL_Quit();
        return false;
    }
    // Left to itself SDL falls back to its offscreen driver when no display is there, and
    // the program would run with no window anyone can see. Only drivers that show windows.
    std::string reasons;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); i++) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || SDL_strcmp(name, "offscreen") == 0 || SDL_strcmp(name, "dummy") == 0 ||
            SDL_strcmp(name, "evdev") == 0)
            continue;
        // Without a runtime folder there is no compositor to reach, and libwayland would
        // print its own complaint on top of ours.
        if (SDL_strcmp(name, "wayland") == 0 && !SDL_getenv("XDG_RUNTIME_DIR"))
            continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0)
            return true;
        if (!reasons.empty())
            reasons += "; ";
        reasons += SDL_GetError();
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, nullptr);
    if (error)
        *error = reasons.empty() ? std::string("no video driver") : reasons;
    SDL_Quit();
    return false;
}

void SdlBackend::UpdateScreenFrame()
{
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(0, &bounds) != 0)
        return;
    std::lock_guard<std::mutex> lock(fScreenMutex);
    fScreenFrame = BRect(ToUnits(bounds.x), ToUnits(bounds.y), ToUnits(bounds.x + bounds.w) - 1,
                         ToUnits(bounds.y + bounds.h) - 1);
}

float SdlBackend::ToUnits(int device) const
{
    return float(device) / float(fScale);
}

int SdlBackend::ToDevice(float units) const
{
    return int(std::lround(double(units) * fScale));
}

BPoint SdlBackend::PointerInUnits(int x, int y) const
{
    // A device pixel's centre, so that the s pixels of a unit all name that unit's centre
    // give or take less than half a unit.
    double half = (fScale - 1) / 2.0;
    return BPoint(float((x - half) / fScale), float((y - half) / fScale));
}

BRect SdlBackend::ScreenFrame() const
{
    std::lock_guard<std::mutex> lock(fScreenMutex);
    return fScreenFrame;
}

void SdlBackend::Wake()
{
    // One wake event in the queue is enough; more would only flood it.
    if (fWakePending.exchange(true))
        return;
    if (fWakeFd >= 0) {
        uint64_t one = 1;
        while (write(fWakeFd, &one, sizeof(one)) < 0 && errno == EINTR) {
        }
        return;
    }
    SDL_Event event{};
    event.type = fWakeEvent;
    SDL_PushEvent(&event);
}

void SdlBackend::WaitForEvents(int timeoutMs)
{
    if (fHaveStashed)
        return;
    // Wake up in time to let a lingering window go should its release never come.
    for (const Lingering& lingering : fLingering) {
        bigtime_t left = (lingering.deadline - system_time() + 999) / 1000;
        timeoutMs = int(std::clamp<bigtime_t>(left, 0, timeoutMs));
    }
    if (fWakeFd >= 0) {
        // Once SDL has read everything the connection had, anything new makes it readable.
        SDL_PumpEvents();
        if (SDL_PeepEvents(&fStashed, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0) {
            // The X event of a window-manager event lives only until SDL hands out the next
            // event, so it is read now; nothing came before it that is not handled yet.
            if (fStashed.type != SDL_SYSWMEVENT)
                fHaveStashed = true;
            else if (X11PointerPosition(fStashed, &fPointerX, &fPointerY))
                fPointerKnown = true;
            return;
        }
        pollfd waits[2] = {{fXConnection, POLLIN, 0}, {fWakeFd, POLLIN, 0}};
        poll(waits, 2, timeoutMs);
        return;
    }
    if (SDL_WaitEventTimeout(&fStashed, timeoutMs))
        fHaveStashed = true;
}

void SdlBackend::PollEvents(EventSink& sink)
{
    if (fWakeFd >= 0) {
        // Drained before the flag is cleared: a Wake that finds the flag still set came
        // before this point, so what it announced is handled in this round.
        uint64_t count = 0;
        while (read(fWakeFd, &count, sizeof(count)) < 0 && errno == EINTR) {
        }
        fWakePending.store(false);
    }
    if (fHaveStashed) {
        fHaveStashed = false;
        Translate(fStashed, sink);
    }
    SDL_Event event;
    while (SDL_PollEvent(&event))
        Translate(event, sink);
    ReapLingering(false);
}

void SdlBackend::ReapLingering(bool all)
{
    if (fLingering.empty())
        return;
    bool held = SDL_GetMouseState(nullptr, nullptr) != 0;
    bigtime_t now = system_time();
    for (auto it = fLingering.begin(); it != fLingering.end();) {
        if (all || !held || now >= it->deadline) {
            if (it->scratch)
                SDL_FreeSurface(it->scratch);
            NoteX11WindowGone(it->window);
            SDL_DestroyWindow(it->window);
            it = fLingering.erase(it);
        } else {
            ++it;
        }
    }
}

SdlBackend::Window* SdlBackend::Find(int32 id)
{
    auto it = fWindows.find(id);
    return it == fWindows.end() ? nullptr : &it->second;
}

int32 SdlBackend::IdOf(Uint32 sdlWindowId)
{
    for (auto& [id, window] : fWindows) {
        if (SDL_GetWindowID(window.window) == sdlWindowId)
            return id;
    }
    return 0;
}

void SdlBackend::Translate(const SDL_Event& event, EventSink& sink)
{
    if (event.type == fWakeEvent) {
        fWakePending.store(false);
        return;
    }
    switch (event.type) {
    case SDL_WINDOWEVENT: {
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
            out.type = InputEvent::Type::Moved;
            out.leftTop = BPoint(ToUnits(event.window.data1), ToUnits(event.window.data2));
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            out.type = InputEvent::Type::Resized;
            out.width = std::max(1, event.window.data1 / fScale);
            out.height = std::max(1, event.window.data2 / fScale);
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
        return;
    }
    case SDL_DISPLAYEVENT:
        UpdateScreenFrame();
        return;
    case SDL_SYSWMEVENT:
        if (X11PointerPosition(event, &fPointerX, &fPointerY))
            fPointerKnown = true;
        return;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
        TranslateMouse(event, sink);
        return;
    case SDL_MOUSEWHEEL:
        TranslateWheel(event, sink);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        TranslateKey(event, sink);
        return;
    default:
        // SDL_QUIT comes when the last window closes; the close itself was already handled.
        return;
    }
}

void SdlBackend::TranslateMouse(const SDL_Event& event, EventSink& sink)
{
    InputEvent out;
    int x = 0;
    int y = 0;
    Uint32 sdlWindow = 0;
    if (event.type == SDL_MOUSEMOTION) {
        out.type = InputEvent::Type::MouseMoved;
        x = event.motion.x;
        y = event.motion.y;
        sdlWindow = event.motion.windowID;
        out.buttons = ButtonsOf(event.motion.state);
    } else {
        out.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseDown
                                                     : InputEvent::Type::MouseUp;
        x = event.button.x;
        y = event.button.y;
        sdlWindow = event.button.windowID;
        out.buttons = ButtonsOf(SDL_GetMouseState(nullptr, nullptr));
        if (event.type == SDL_MOUSEBUTTONDOWN)
            out.clicks = event.button.clicks;
    }
    // Counted for every mouse event, also those that reach no window.
    int rootX = 0;
    int rootY = 0;
    const bool fromXInput = fXConnection >= 0 && X11MouseEventPosition(&rootX, &rootY);
    out.window = IdOf(sdlWindow);
    // A drag that leaves a popup ends with a release SDL gives to no window (it dropped the
    // mouse focus when the pointer left, the popup having no capture); the window that took
    // the press is the one waiting for it.
    if (out.window == 0 && event.type == SDL_MOUSEBUTTONUP && Find(fPressedIn))
        out.window = fPressedIn;
    if (out.window == 0)
        return;
    if (event.type == SDL_MOUSEBUTTONDOWN)
        fPressedIn = out.window;
    // Click to focus. A popup keeps the keyboard where it was; Focus hands it to the modal
    // window when one is up, as that is where input goes then.
    if (event.type == SDL_MOUSEBUTTONDOWN && !Find(out.window)->traits.popup)
        Focus(out.window, false);
    if (fromXInput) {
        fPointerX = rootX;
        fPointerY = rootY;
        fPointerKnown = true;
    }
    if (fPointerKnown) {
        out.screenWhere = PointerInUnits(fPointerX, fPointerY);
    } else {
        int left = 0;
        int top = 0;
        SDL_GetWindowPosition(Find(out.window)->window, &left, &top);
        out.screenWhere = PointerInUnits(left + x, top + y);
    }
    out.modifiers = ModifiersOf(Uint16(SDL_GetModState()));
    out.when = system_time();
    sink.HandleEvent(out);
}

void SdlBackend::TranslateWheel(const SDL_Event& event, EventSink& sink)
{
    InputEvent out;
    out.type = InputEvent::Type::MouseWheel;
    out.window = IdOf(event.wheel.windowID);
    if (out.window == 0 || event.wheel.y == 0)
        return;
    // SDL counts away from the person as positive; the platform counts down the page.
    int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? event.wheel.y : -event.wheel.y;
    out.wheelDelta = float(notches);
    // The wheel does not move the pointer: it is where the last mouse event left it.
    int x = 0;
    int y = 0;
    SDL_GetGlobalMouseState(&x, &y);
    out.screenWhere =
        fPointerKnown ? BPoint(float(fPointerX), float(fPointerY)) : BPoint(float(x), float(y));
    out.buttons = ButtonsOf(SDL_GetMouseState(nullptr, nullptr));
    out.modifiers = ModifiersOf(Uint16(SDL_GetModState()));
    out.when = system_time();
    sink.HandleEvent(out);
}

void SdlBackend::TranslateKey(const SDL_Event& event, EventSink& sink)
{
    InputEvent out;
    out.when = system_time();
    if (event.type == SDL_TEXTINPUT) {
        if (fSuppressText) {
            fSuppressText = false;
            return;
        }
        out.type = InputEvent::Type::KeyDown;
        out.window = IdOf(event.text.windowID);
        out.bytes = event.text.text;
        out.key = fLastKey;
        out.modifiers = ModifiersOf(Uint16(SDL_GetModState()));
        sink.HandleEvent(out);
        return;
    }
    const SDL_Keysym& keysym = event.key.keysym;
    out.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    out.window = IdOf(event.key.windowID);
    out.modifiers = ModifiersOf(keysym.mod);
    out.key = int32(keysym.scancode);
    bool printable = keysym.sym > 0 && keysym.sym < 128 && std::isprint(int(keysym.sym));
    if (SpecialKey(keysym.sym, &out.bytes, &out.key)) {
        sink.HandleEvent(out);
        return;
    }
    if (!printable)
        return;
    char character = char(keysym.sym);
    if (out.modifiers & B_SHIFT_KEY)
        character = char(std::toupper(int(character)));
    if (event.type == SDL_KEYUP) {
        out.bytes = std::string(1, character);
        sink.HandleEvent(out);
        return;
    }
    if (out.modifiers & (B_COMMAND_KEY | B_OPTION_KEY)) {
        // Shortcuts: SDL may still send text for the combination, which is not typing.
        out.bytes = std::string(1, character);
        fSuppressText = (out.modifiers & B_OPTION_KEY) != 0;
        sink.HandleEvent(out);
        return;
    }
    // Plain typing: the character (with layout and dead keys applied) follows as text.
    fLastKey = out.key;
    fSuppressText = false;
}

void SdlBackend::CreateWindow(int32 id, const WindowTraits& traits)
{
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (traits.popup)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_BORDERLESS | SDL_WINDOW_SKIP_TASKBAR |
                 SDL_WINDOW_ALWAYS_ON_TOP;
    else if (traits.borderless)
        flags |= SDL_WINDOW_BORDERLESS;
    if (traits.resizable && !traits.popup)
        flags |= SDL_WINDOW_RESIZABLE;
    int width = std::max(1, int(traits.frame.Width()) + 1) * fScale;
    int height = std::max(1, int(traits.frame.Height()) + 1) * fScale;
    SDL_Window* window = SDL_CreateWindow(traits.title.c_str(), ToDevice(traits.frame.left),
                                          ToDevice(traits.frame.top), width, height, flags);
    if (!window) {
        std::fprintf(stderr, "cannot create a window: %s\n", SDL_GetError());
        return;
    }
    // A menu shows no icon anywhere; every other window carries every size of it.
    if (!traits.popup)
        ApplyIcon(window);
    Window& record = fWindows[id];
    record.window = window;
    record.traits = traits;
}

void SdlBackend::DestroyWindow(int32 id)
{
    Window* window = Find(id);
    if (!window)
        return;
    bool wasShown = window->shown;
    bool held = false;
    if (wasShown) {
        // What X has delivered so far counts: a release already on its way to us has
        // settled SDL's buttons once pumped.
        SDL_PumpEvents();
        held = SDL_GetMouseState(nullptr, nullptr) != 0 && SDL_GetMouseFocus() == window->window;
    }
    if (held) {
        fLingering.push_back({window->window, window->scratch, system_time() + kLingerTime});
    } else {
        if (window->scratch)
            SDL_FreeSurface(window->scratch);
        NoteX11WindowGone(window->window);
        SDL_DestroyWindow(window->window);
    }
    fWindows.erase(id);
    // X drops the focus of a window that goes; the one below should have it.
    if (wasShown)
        FocusTopmost();
}

int32 SdlBackend::TopmostShown(bool modal)
{
    int32 best = 0;
    uint64 bestStamp = 0;
    for (const auto& [id, window] : fWindows) {
        if (window.shown && !window.traits.popup && window.traits.modal == modal &&
            window.stamp >= bestStamp) {
            best = id;
            bestStamp = window.stamp;
        }
    }
    return best;
}

void SdlBackend::Focus(int32 id, bool raise)
{
    // While a modal window is up the keyboard is its own.
    int32 modal = TopmostShown(true);
    if (modal != 0)
        id = modal;
    Window* window = Find(id);
    if (!window || !window->shown || window->traits.popup)
        return;
    if (raise)
        SDL_RaiseWindow(window->window);
    SDL_SetWindowInputFocus(window->window);
}

void SdlBackend::FocusTopmost()
{
    int32 modal = TopmostShown(true);
    Focus(modal != 0 ? modal : TopmostShown(false), false);
}

void SdlBackend::ShowWindow(int32 id, bool shown)
{
    Window* window = Find(id);
    if (!window)
        return;
    if (!shown) {
        if (!window->shown)
            return;
        window->shown = false;
        SDL_HideWindow(window->window);
        // X leaves nobody focused when the focused window is unmapped (and a popup may
        // have taken the focus when it was mapped, see below).
        FocusTopmost();
        return;
    }
    if (window->traits.modal) {
        // Tells the window manager to keep the modal window above the others.
        for (auto& [otherId, other] : fWindows) {
            if (otherId != id && !other.traits.modal && !other.traits.popup &&
                (SDL_GetWindowFlags(other.window) & SDL_WINDOW_SHOWN)) {
                SDL_SetWindowModalFor(window->window, other.window);
                break;
            }
        }
    }
    window->shown = true;
    window->stamp = fNextStamp++;
    SDL_ShowWindow(window->window);
    Repaint(id);
    // Without a window manager SDL focuses every window it maps, popups too; a popup must
    // leave the keyboard with the window it belongs to. Everything else takes it (a normal
    // window that opens behind a modal one leaves it to the modal one).
    if (window->traits.popup)
        FocusTopmost();
    else
        Focus(id, true);
}

void SdlBackend::MoveWindow(int32 id, BPoint leftTop)
{
    if (Window* window = Find(id))
        SDL_SetWindowPosition(window->window, ToDevice(leftTop.x), ToDevice(leftTop.y));
}

void SdlBackend::ResizeWindow(int32 id, int32 width, int32 height)
{
    Window* window = Find(id);
    if (!window)
        return;
    SDL_SetWindowSize(window->window, std::max(1, int(width)) * fScale,
                      std::max(1, int(height)) * fScale);
    if (window->scratch) {
        SDL_FreeSurface(window->scratch);
        window->scratch = nullptr;
    }
}

void SdlBackend::SetTitle(int32 id, const char* title)
{
    if (Window* window = Find(id))
        SDL_SetWindowTitle(window->window, title);
}

void SdlBackend::RaiseWindow(int32 id)
{
    Window* window = Find(id);
    // A popup must not take the keyboard from the window it belongs to.
    if (!window || window->traits.popup)
        return;
    window->stamp = fNextStamp++;
    SDL_RaiseWindow(window->window);
    // A modal window stays above and keeps the keyboard; otherwise this one gets it.
    Focus(id, true);
}

void SdlBackend::SetIcon(const std::vector<render::Surface>& sizes)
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

void SdlBackend::ApplyIcon(SDL_Window* window)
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

void SdlBackend::Repaint(int32 id)
{
    if (!fFrames)
        return;
    Present(id, *fFrames, {0, 0, 1 << 20, 1 << 20});
}

void SdlBackend::Present(int32 id, FrameStore& frames, const render::IntRect& area)
{
    fFrames = &frames;
    Window* window = Find(id);
    if (!window)
        return;
    // A window that takes our pixels draws straight into the window surface, under its own
    // lock; held here from before SDL may replace the surface (it frees the old one in
    // SDL_GetWindowSurface after a resize) until the display has read the pixels.
    if (std::shared_ptr<SharedFrame> lent = frames.Lendable(id)) {
        std::lock_guard<std::mutex> pixels(lent->mutex);
        SDL_Surface* surface = SDL_GetWindowSurface(window->window);
        if (surface && IsOurFormat(surface) && !SDL_MUSTLOCK(surface)) {
            render::Surface target{static_cast<uint8_t*>(surface->pixels), surface->w, surface->h,
                                   surface->pitch};
            render::IntRect done = frames.ComposeLent(id, *lent, area, target);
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
        render::Surface target;
        target.bits = static_cast<uint8_t*>(surface->pixels);
        target.width = surface->w;
        target.height = surface->h;
        target.bytesPerRow = surface->pitch;
        done = frames.Compose(id, area, target);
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
        render::Surface target;
        target.bits = static_cast<uint8_t*>(window->scratch->pixels);
        target.width = window->scratch->w;
        target.height = window->scratch->h;
        target.bytesPerRow = window->scratch->pitch;
        done = frames.Compose(id, area, target);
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

bool SdlBackend::ShowErrorBox(const char* title, const char* text)
{
    if (!fOpen)
        return false;
    return SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, text, nullptr) == 0;
}

} // namespace BPrivate
