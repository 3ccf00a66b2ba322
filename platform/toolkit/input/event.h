#pragma once

#include <cstdint>

namespace zt {

// Event classes.
constexpr int EVENT_MOUSE = 2;
constexpr int EVENT_KEYBOARD = 4;
// A request to end the program (the window's close button, SIGINT, SIGTERM or SIGHUP): the
// program handles it as its Quit command, between events, never in the middle of a write.
constexpr int EVENT_QUIT = 0x40;

// Event types.
constexpr int EVENT_PRESS = 0x100;    // mouse button pressed
constexpr int EVENT_RELEASE = 0x200;  // mouse button released
constexpr int EVENT_KEY = 0x10;       // a key: characters, Enter, Esc, Tab, Backspace, arrows
constexpr int EVENT_EXTENDED_KEY = 4; // Home, End, Page Up, Page Down, Insert, Delete, F1-F12

// Flags: the PC keyboard's shift state at the time of the event.
constexpr int FLAG_RIGHT_SHIFT = 0x01;
constexpr int FLAG_LEFT_SHIFT = 0x02;
constexpr int FLAG_SHIFT = FLAG_RIGHT_SHIFT | FLAG_LEFT_SHIFT;
constexpr int FLAG_CTRL = 0x04;
constexpr int FLAG_ALT = 0x08;

// Mouse buttons, in the value of a mouse event.
constexpr int BUTTON_LEFT = 1;
constexpr int BUTTON_RIGHT = 2;
constexpr int BUTTON_MIDDLE = 4;

// PC keyboard scan codes (set 1) of the keys the program and the toolkit look at.
namespace scan {
constexpr int ESC = 0x01;
constexpr int BACKSPACE = 0x0E;
constexpr int TAB = 0x0F;
constexpr int ENTER = 0x1C;
constexpr int SPACE = 0x39;
constexpr int F1 = 0x3B; // F1-F10 are 0x3B-0x44
constexpr int F10 = 0x44;
constexpr int F11 = 0x57;
constexpr int F12 = 0x58;
constexpr int HOME = 0x47;
constexpr int UP = 0x48;
constexpr int PAGE_UP = 0x49;
constexpr int LEFT = 0x4B;
constexpr int RIGHT = 0x4D;
constexpr int END = 0x4F;
constexpr int DOWN = 0x50;
constexpr int PAGE_DOWN = 0x51;
constexpr int INSERT = 0x52;
constexpr int DELETE = 0x53;
} // namespace scan

// One input event. For keys, value holds the scan code in its high byte and the character
// (code page 437; 0 for keys without one, and with Alt held) in its low byte. For mouse
// events, value is the button. x and y are the pointer's screen position at the time.
struct Event {
    int eventClass = 0;
    int type = 0;
    int value = 0;
    int flags = 0;
    int x = 0;
    int y = 0;

    int scanCode() const { return (value >> 8) & 0xFF; }
    std::uint8_t character() const { return static_cast<std::uint8_t>(value & 0xFF); }
    bool isMouse(int t) const { return eventClass == EVENT_MOUSE && type == t; }
    bool isKey() const {
        return eventClass == EVENT_KEYBOARD && (type == EVENT_KEY || type == EVENT_EXTENDED_KEY);
    }
    bool shift() const { return (flags & FLAG_SHIFT) != 0; }

    friend bool operator==(const Event&, const Event&) = default;
};

// A key event from its scan code and character, typed as `extended` or not.
inline Event keyEvent(int scanCode, std::uint8_t character, int flags, bool extended) {
    Event e;
    e.eventClass = EVENT_KEYBOARD;
    e.type = extended ? EVENT_EXTENDED_KEY : EVENT_KEY;
    e.value = (scanCode << 8) | character;
    e.flags = flags;
    return e;
}

} // namespace zt
