// SdlInput: SDL's mouse, wheel, key and text events, translated; where the pointer is.
#include "SdlInput.h"

#include "SdlWindows.h"
#include "X11Link.h"
#include <InputDefs.h>

#include <OS.h>

#include <cctype>

namespace BPrivate {

namespace {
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
} // namespace

void SdlInput::Translate(const SDL_Event& event, EventSink& sink)
{
    switch (event.type) {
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
        return;
    }
}

BPoint SdlInput::ScreenPoint(int32 window, int x, int y, bool fromX, int rootX, int rootY)
{
    if (fromX && fPlaceWindows)
        return fUnits.PointerInUnits(rootX, rootY);
    int left = 0;
    int top = 0;
    if (window == 0 || !fWindows.Origin(window, &left, &top)) {
        // A release SDL gives to no window: where the pointer was last seen.
        if (fHaveWhere)
            return fLastWhere;
        SDL_GetGlobalMouseState(&x, &y);
        return fUnits.PointerInUnits(x, y);
    }
    // On X the position inside the window is read off the X event as well (see X11Link).
    int osLeft = 0;
    int osTop = 0;
    if (fromX && fWindows.OsOrigin(window, &osLeft, &osTop)) {
        x = rootX - osLeft;
        y = rootY - osTop;
    }
    return fUnits.PointerInUnits(left + x, top + y);
}

void SdlInput::TranslateMouse(const SDL_Event& event, EventSink& sink)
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
    const bool fromX = fX11 && fX11->MousePosition(&rootX, &rootY);
    out.window = fWindows.IdOf(sdlWindow);
    // A drag that leaves a popup ends with a release SDL gives to no window (it dropped the
    // mouse focus when the pointer left, the popup having no capture); it goes up without
    // one, and the desktop gives it to the window that took the press.
    if (out.window == 0 && event.type != SDL_MOUSEBUTTONUP)
        return;
    out.screenWhere = ScreenPoint(out.window, x, y, fromX, rootX, rootY);
    fLastWhere = out.screenWhere;
    fHaveWhere = true;
    out.modifiers = ModifiersOf(Uint16(SDL_GetModState()));
    out.when = system_time();
    sink.HandleEvent(out);
}

void SdlInput::TranslateWheel(const SDL_Event& event, EventSink& sink)
{
    InputEvent out;
    out.type = InputEvent::Type::MouseWheel;
    out.window = fWindows.IdOf(event.wheel.windowID);
    if (out.window == 0 || event.wheel.y == 0)
        return;
    // SDL counts away from the person as positive; the platform counts down the page.
    int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? event.wheel.y : -event.wheel.y;
    out.wheelDelta = float(notches);
    // The wheel does not move the pointer: it is where the last mouse event left it.
    int rootX = 0;
    int rootY = 0;
    if (fX11 && fPlaceWindows && fX11->LastPosition(&rootX, &rootY)) {
        out.screenWhere = fUnits.PointerInUnits(rootX, rootY);
    } else if (fHaveWhere) {
        out.screenWhere = fLastWhere;
    } else {
        int x = 0;
        int y = 0;
        SDL_GetMouseState(&x, &y);
        out.screenWhere = ScreenPoint(out.window, x, y, false, 0, 0);
    }
    out.buttons = ButtonsOf(SDL_GetMouseState(nullptr, nullptr));
    out.modifiers = ModifiersOf(Uint16(SDL_GetModState()));
    out.when = system_time();
    sink.HandleEvent(out);
}

void SdlInput::TranslateKey(const SDL_Event& event, EventSink& sink)
{
    InputEvent out;
    out.when = system_time();
    if (event.type == SDL_TEXTINPUT) {
        if (fSuppressText) {
            fSuppressText = false;
            return;
        }
        out.type = InputEvent::Type::KeyDown;
        out.window = fWindows.IdOf(event.text.windowID);
        out.bytes = event.text.text;
        out.key = fLastKey;
        out.modifiers = ModifiersOf(Uint16(SDL_GetModState()));
        sink.HandleEvent(out);
        return;
    }
    const SDL_Keysym& keysym = event.key.keysym;
    out.type = event.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp;
    out.window = fWindows.IdOf(event.key.windowID);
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

} // namespace BPrivate
