/*
 * Each SDL event becomes zero or more entries appended to the caller's list, in the order the
 * program is to see them. A keystroke can raise both a key-down and a text event, so the two cases
 * split the work: named keys and Ctrl or Alt combinations are taken from the key-down, plain
 * characters from the text. Pointer positions pass through the placement handed in, which has to
 * match the window's present size.
 */
#include "platform/toolkit/backends/sdl_input.h"

#include "platform/toolkit/input/keyboard.h"
#include "platform/toolkit/text/cp437.h"

namespace zt {
namespace {

// The two Shift keys stay apart, while either Ctrl or either Alt gives one flag: left Shift with
// right Ctrl gives FLAG_LEFT_SHIFT | FLAG_CTRL. Lock keys are dropped.
int shiftFlags(SDL_Keymod mod) {
    return ((mod & KMOD_RSHIFT) ? FLAG_RIGHT_SHIFT : 0) |
           ((mod & KMOD_LSHIFT) ? FLAG_LEFT_SHIFT : 0) | ((mod & KMOD_CTRL) ? FLAG_CTRL : 0) |
           ((mod & KMOD_ALT) ? FLAG_ALT : 0);
}

// Keys without a character of their own, by the names keyboard.h knows.
const char* keyName(SDL_Keycode sym) {
    switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return "enter";
    case SDLK_ESCAPE:
        return "esc";
    case SDLK_TAB:
        return "tab";
    case SDLK_BACKSPACE:
        return "backspace";
    case SDLK_UP:
        return "up";
    case SDLK_DOWN:
        return "down";
    case SDLK_LEFT:
        return "left";
    case SDLK_RIGHT:
        return "right";
    case SDLK_HOME:
        return "home";
    case SDLK_END:
        return "end";
    case SDLK_PAGEUP:
        return "pgup";
    case SDLK_PAGEDOWN:
        return "pgdn";
    case SDLK_INSERT:
        return "insert";
    case SDLK_DELETE:
        return "delete";
    case SDLK_F1:
        return "f1";
    case SDLK_F2:
        return "f2";
    case SDLK_F3:
        return "f3";
    case SDLK_F4:
        return "f4";
    case SDLK_F5:
        return "f5";
    case SDLK_F6:
        return "f6";
    case SDLK_F7:
        return "f7";
    case SDLK_F8:
        return "f8";
    case SDLK_F9:
        return "f9";
    case SDLK_F10:
        return "f10";
    case SDLK_F11:
        return "f11";
    case SDLK_F12:
        return "f12";
    default:
        // Null sends the key on to the Ctrl/Alt test in translateSdlEvent.
        return nullptr;
    }
}

void pointerMoved(int x, int y, const ScreenPlacement& place, std::vector<DisplayInput>& out) {
    DisplayInput in{DisplayInput::Kind::MOTION, {}};
    const Point at = place.screenPoint(x, y);
    in.event.x = at.x;
    in.event.y = at.y;
    out.push_back(in);
}

} // namespace

bool translateSdlEvent(const SDL_Event& e, const ScreenPlacement& place,
                       std::vector<DisplayInput>& out) {
    switch (e.type) {
    case SDL_QUIT:
        out.push_back({DisplayInput::Kind::QUIT, {}});
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE)
            out.push_back({DisplayInput::Kind::QUIT, {}});
        // SIZE_CHANGED comes for every change of size, whether the user or the program made it.
        return e.window.event == SDL_WINDOWEVENT_EXPOSED ||
               e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED;
    case SDL_MOUSEMOTION:
        pointerMoved(e.motion.x, e.motion.y, place, out);
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        // The button event below is given no position, so this motion entry must come before it to
        // tell where the click fell.
        pointerMoved(e.button.x, e.button.y, place, out);
        Event b;
        b.eventClass = EVENT_MOUSE;
        b.type = e.type == SDL_MOUSEBUTTONDOWN ? EVENT_PRESS : EVENT_RELEASE;
        // Any button other than right and middle counts as the left one.
        b.value = e.button.button == SDL_BUTTON_RIGHT    ? BUTTON_RIGHT
                  : e.button.button == SDL_BUTTON_MIDDLE ? BUTTON_MIDDLE
                                                         : BUTTON_LEFT;
        b.flags = shiftFlags(SDL_GetModState());
        out.push_back({DisplayInput::Kind::EVENT, b});
        break;
    }
    case SDL_KEYDOWN: {
        const int flags = shiftFlags(static_cast<SDL_Keymod>(e.key.keysym.mod));
        const SDL_Keycode sym = e.key.keysym.sym;
        if (const char* name = keyName(sym)) {
            if (auto k = namedKey(name, flags))
                out.push_back({DisplayInput::Kind::EVENT, *k});
        } else if (sym > 0 && sym < 0x7F && (flags & (FLAG_ALT | FLAG_CTRL))) {
            // With Alt or Ctrl held there is no text event; the key itself is the event.
            out.push_back({DisplayInput::Kind::EVENT,
                           applyModifiers(characterKey(static_cast<std::uint8_t>(sym)), flags)});
        }
        // Other keys come as the characters of the text event that follows.
        break;
    }
    case SDL_TEXTINPUT: {
        const int flags = shiftFlags(SDL_GetModState());
        // The key-down has already dealt with these; taking the text too would enter the key
        // twice.
        if (flags & (FLAG_ALT | FLAG_CTRL))
            break;
        // One text event may carry several characters, each becoming a key of its own. Only Shift
        // flags can be left here, and the text already reflects Shift, so they are stored without
        // applyModifiers.
        for (char c : utf8ToCp437(e.text.text)) {
            Event k = characterKey(static_cast<std::uint8_t>(c));
            k.flags = flags;
            out.push_back({DisplayInput::Kind::EVENT, k});
        }
        break;
    }
    default:
        break;
    }
    return false;
}

} // namespace zt
