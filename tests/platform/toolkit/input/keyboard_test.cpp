/*
 * Checks the two ways to make a keyboard event without a keyboard: from a key name with optional
 * modifiers, and from a single character. Names give the event of a key being struck, so case in
 * them means nothing and shift must be spelled out. Characters work the other way round: the
 * character is given, and the key and shift state follow from it.
 */
#include "platform/toolkit/input/keyboard.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(Keyboard, KeyNamesGiveThePcKeyboardsEvents) {
    struct Case {
        const char* name;
        int scan;
        int character;
        int flags;
        int type;
    };
    // Alt leaves no character, and ctrl turns a letter into its control code, so ctrl+c gives 3.
    // Up and Down are plain key events while Home, End, PgUp, PgDn, Delete and the function keys
    // are extended ones; a handler has to look for the right type.
    const Case cases[] = {
        {"a", 0x1E, 'a', 0, EVENT_KEY},
        {"A", 0x1E, 'a', 0, EVENT_KEY},
        {"shift+a", 0x1E, 'A', FLAG_LEFT_SHIFT, EVENT_KEY},
        {"shift+1", 0x02, '!', FLAG_LEFT_SHIFT, EVENT_KEY},
        {"7", 0x08, '7', 0, EVENT_KEY},
        {"alt+f", 0x21, 0, FLAG_ALT, EVENT_KEY},
        {"ctrl+c", 0x2E, 3, FLAG_CTRL, EVENT_KEY},
        {"Enter", 0x1C, 0x0D, 0, EVENT_KEY},
        {"esc", 0x01, 0x1B, 0, EVENT_KEY},
        {"Tab", 0x0F, 0x09, 0, EVENT_KEY},
        {"shift+tab", 0x0F, 0, FLAG_LEFT_SHIFT, EVENT_KEY},
        {"Backspace", 0x0E, 0x08, 0, EVENT_KEY},
        {"up", 0x48, 0, 0, EVENT_KEY},
        {"Down", 0x50, 0, 0, EVENT_KEY},
        {"Home", 0x47, 0, 0, EVENT_EXTENDED_KEY},
        {"PgUp", 0x49, 0, 0, EVENT_EXTENDED_KEY},
        {"End", 0x4F, 0, 0, EVENT_EXTENDED_KEY},
        {"pgdn", 0x51, 0, 0, EVENT_EXTENDED_KEY},
        {"shift+End", 0x4F, 0, FLAG_LEFT_SHIFT, EVENT_EXTENDED_KEY},
        {"Delete", 0x53, 0, 0, EVENT_EXTENDED_KEY},
        {"F1", 0x3B, 0, 0, EVENT_EXTENDED_KEY},
        {"f10", 0x44, 0, 0, EVENT_EXTENDED_KEY},
        {"F12", 0x58, 0, 0, EVENT_EXTENDED_KEY},
    };
    for (const Case& c : cases) {
        const auto e = keyFromName(c.name);
        ASSERT_TRUE(e) << c.name;
        EXPECT_EQ(e->eventClass, EVENT_KEYBOARD) << c.name;
        EXPECT_EQ(e->type, c.type) << c.name;
        EXPECT_EQ(e->scanCode(), c.scan) << c.name;
        EXPECT_EQ(e->character(), c.character) << c.name;
        EXPECT_EQ(e->flags, c.flags) << c.name;
    }
    // A modifier needs a key after it, function keys start at F1, and a name must match whole.
    for (const char* bad : {"", "shift+", "F0", "enterr", "\xF8"})
        EXPECT_FALSE(keyFromName(bad)) << bad;
}

TEST(Keyboard, TypedCharactersCarryTheirKeyAndShift) {
    EXPECT_EQ(characterKey('Q').scanCode(), 0x10);
    EXPECT_TRUE(characterKey('Q').shift());
    EXPECT_FALSE(characterKey('q').shift());
    EXPECT_EQ(characterKey(' ').scanCode(), 0x39);
    // Without a key the event still carries its character, so such text can be typed; only the
    // scan code is 0.
    EXPECT_EQ(characterKey(0xF8).scanCode(), 0); // no key types the degree sign
    EXPECT_EQ(characterKey(0xF8).character(), 0xF8);
}

} // namespace
} // namespace zt
