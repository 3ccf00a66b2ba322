#pragma once

#include "platform/toolkit/input/event.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace zt {

// The key event for typing a character (code page 437): the scan code of its key on a US
// keyboard (0 for characters no key has), with Shift held where the character needs it.
Event characterKey(std::uint8_t c);

// The key event a key name stands for: a letter, digit or other printable character, Enter,
// Esc, Tab, Space, Backspace, Delete, Insert, Up, Down, Left, Right, Home, End, PgUp, PgDn,
// F1-F12, each optionally after any of shift+, alt+ and ctrl+. Names are matched without
// regard to case (a letter stands for its key, typing the lower-case letter). Alt takes the
// character away, as the PC keyboard does; Ctrl with a letter gives its control character.
std::optional<Event> keyFromName(std::string_view name);

// A key event as the PC keyboard reports it with these modifiers added: Alt takes the
// character away, Ctrl turns a letter into its control character, Shift+Tab has none.
Event applyModifiers(Event e, int flags);

// The key event for a non-character key with these modifiers (the SDL display's mapping of
// navigation and function keys); `base` is a key name as keyFromName takes it.
std::optional<Event> namedKey(std::string_view base, int flags);

} // namespace zt
