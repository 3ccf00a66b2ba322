/*
 * Checks how SDL events turn into the program's own inputs, with no window opened. Each test fills
 * an SDL_Event by hand, passes it through translate with a ScreenPlacement, and looks at the
 * number, order and content of what comes out. A plain letter is expected from the text event
 * alone, so one keystroke does not count twice. Mouse positions are expected in screen pixels, so
 * they depend on the placement given.
 */
#include "platform/toolkit/backends/sdl_input.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

// A window that shows the screen as it is, pixel for pixel.
const ScreenPlacement SAME_SIZE({640, 480}, {640, 480}, {640, 480});

// Starts from an empty list on each call, so the sizes checked below belong to one event; the bool
// result is dropped here.
std::vector<DisplayInput> translate(const SDL_Event& e, const ScreenPlacement& place = SAME_SIZE) {
    std::vector<DisplayInput> out;
    translateSdlEvent(e, place, out);
    return out;
}

SDL_Event keyDown(SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

TEST(SdlInput, KeysBecomeThePcKeyboardsEvents) {
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        int scan, character, flags, type;
    };
    // Ctrl+C gives character 3, the letter's low five bits (0x63 & 0x1F); Alt+F has character 0,
    // so its scan code tells the key.
    const Case cases[] = {
        {SDLK_UP, KMOD_NONE, 0x48, 0, 0, EVENT_KEY},
        {SDLK_PAGEDOWN, KMOD_LSHIFT, 0x51, 0, FLAG_LEFT_SHIFT, EVENT_EXTENDED_KEY},
        {SDLK_RETURN, KMOD_NONE, 0x1C, 0x0D, 0, EVENT_KEY},
        {SDLK_KP_ENTER, KMOD_NONE, 0x1C, 0x0D, 0, EVENT_KEY},
        {SDLK_F10, KMOD_NONE, 0x44, 0, 0, EVENT_EXTENDED_KEY},
        {SDLK_f, KMOD_LALT, 0x21, 0, FLAG_ALT, EVENT_KEY},
        {SDLK_c, KMOD_RCTRL, 0x2E, 3, FLAG_CTRL, EVENT_KEY},
    };
    for (const Case& c : cases) {
        const auto out = translate(keyDown(c.sym, c.mod));
        ASSERT_EQ(out.size(), 1u) << c.sym;
        const Event& e = out[0].event;
        EXPECT_EQ(e.type, c.type) << c.sym;
        EXPECT_EQ(e.scanCode(), c.scan) << c.sym;
        EXPECT_EQ(e.character(), c.character) << c.sym;
        EXPECT_EQ(e.flags, c.flags) << c.sym;
    }
    // A plain letter comes with the text event that follows, in code page 437.
    EXPECT_TRUE(translate(keyDown(SDLK_a, KMOD_NONE)).empty());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Three bytes but two characters: C2 B0 is the degree sign in UTF-8, which code page 437 holds
    // at 0xF8.
    SDL_strlcpy(text.text.text, "a\xC2\xB0", sizeof text.text.text);
    const auto typed = translate(text);
    ASSERT_EQ(typed.size(), 2u);
    EXPECT_EQ(typed[0].event.value, 0x1E00 | 'a');
    EXPECT_EQ(typed[1].event.character(), 0xF8);
}

TEST(SdlInput, MouseAndWindowEvents) {
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_RIGHT;
    press.button.x = 700; // past the screen's edge (the window's border)
    press.button.y = 12;
    const auto out = translate(press);
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, DisplayInput::Kind::MOTION);
    EXPECT_EQ(out[0].event.x, 639);
    EXPECT_TRUE(out[1].event.isMouse(EVENT_PRESS));
    EXPECT_EQ(out[1].event.value, BUTTON_RIGHT);
    // In a window twice the screen's size, centred in margins of (110, 20), the press is on the
    // screen pixel drawn under it.
    const auto scaled = translate(press, ScreenPlacement({640, 480}, {1500, 1000}, {1500, 1000}));
    // Across, (700 - 110) / 2 = 295; down, 12 lies within the top margin of 20, so the row is held
    // at 0.
    ASSERT_EQ(scaled.size(), 2u);
    EXPECT_EQ(scaled[0].event.x, 295);
    EXPECT_EQ(scaled[0].event.y, 0);

    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    ASSERT_EQ(translate(close).size(), 1u);
    EXPECT_EQ(translate(close)[0].kind, DisplayInput::Kind::QUIT);
    SDL_Event exposed = close;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    std::vector<DisplayInput> none;
    // True although the list stays empty: the result does not tell whether an input was added.
    EXPECT_TRUE(translateSdlEvent(exposed, SAME_SIZE, none));
    EXPECT_TRUE(none.empty());
}

} // namespace
} // namespace zt
