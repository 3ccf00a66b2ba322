/*
 * Builds key events from characters and from key names, using two tables: the character rows of
 * the keyboard and the named keys. A name first loses its modifier prefixes; what remains is
 * either a single character, looked up in the rows, or a name, looked up in the other table. Both
 * ways end in applyModifiers, which adjusts the character to the modifiers held.
 */
#include "platform/toolkit/input/keyboard.h"

#include <array>
#include <cctype>
#include <string>

namespace zt {
namespace {

// US keyboard rows: unshifted and shifted characters and the scan code of the first key.
struct KeyRow {
    // The two strings run in parallel: the same position is the same key, and its scan code is
    // firstScan plus that position. They must stay equally long, because a position found in one
    // is used in the other.
    std::string_view plain, shifted;
    int firstScan;
};
constexpr std::array<KeyRow, 5> ROWS = {{
    {"1234567890-=", "!@#$%^&*()_+", 0x02},
    {"qwertyuiop[]", "QWERTYUIOP{}", 0x10},
    {"asdfghjkl;'`", "ASDFGHJKL:\"~", 0x1E},
    {"\\", "|", 0x2B},
    {"zxcvbnm,./", "ZXCVBNM<>?", 0x2C},
}};

struct NamedKey {
    std::string_view name;
    int scan;
    std::uint8_t character;
    bool extended;
};
// Names are in lower case, since the search compares them exactly with a lowered name. The array
// size must be kept in step with the entries.
constexpr std::array<NamedKey, 29> NAMED = {{
    {"enter", scan::ENTER, 0x0D, false},
    {"esc", scan::ESC, 0x1B, false},
    {"tab", scan::TAB, 0x09, false},
    {"space", scan::SPACE, ' ', false},
    {"backspace", scan::BACKSPACE, 0x08, false},
    {"up", scan::UP, 0, false},
    {"down", scan::DOWN, 0, false},
    {"left", scan::LEFT, 0, false},
    {"right", scan::RIGHT, 0, false},
    {"home", scan::HOME, 0, true},
    {"end", scan::END, 0, true},
    {"pgup", scan::PAGE_UP, 0, true},
    {"pgdn", scan::PAGE_DOWN, 0, true},
    {"insert", scan::INSERT, 0, true},
    {"delete", scan::DELETE, 0, true},
    {"f1", scan::F1, 0, true},
    {"f2", scan::F1 + 1, 0, true},
    {"f3", scan::F1 + 2, 0, true},
    {"f4", scan::F1 + 3, 0, true},
    {"f5", scan::F1 + 4, 0, true},
    {"f6", scan::F1 + 5, 0, true},
    {"f7", scan::F1 + 6, 0, true},
    {"f8", scan::F1 + 7, 0, true},
    {"f9", scan::F1 + 8, 0, true},
    {"f10", scan::F10, 0, true},
    {"f11", scan::F11, 0, true},
    {"f12", scan::F12, 0, true},
    {"escape", scan::ESC, 0x1B, false},
    {"return", scan::ENTER, 0x0D, false},
}};

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The character Shift makes of a key's plain character.
std::uint8_t shifted(std::uint8_t c) {
    // Characters that are not in a plain row, such as '!' or a blank, come back unchanged.
    for (const auto& row : ROWS)
        if (auto at = row.plain.find(static_cast<char>(c)); at != std::string_view::npos)
            return static_cast<std::uint8_t>(row.shifted[at]);
    return c;
}

const NamedKey* findNamed(const std::string& name) {
    for (const auto& k : NAMED)
        if (k.name == name)
            return &k;
    return nullptr;
}

} // namespace

Event applyModifiers(Event e, int flags) {
    e.flags |= flags;
    // Alt is tested before Ctrl, so with both held the character is simply cleared. Ctrl keeps the
    // low five bits of a letter: 'c' is 0x63 and becomes 0x03, while the scan code in the high
    // byte stays.
    if (flags & FLAG_ALT)
        e.value &= 0xFF00;
    else if ((flags & FLAG_CTRL) && std::isalpha(e.character()))
        e.value = (e.value & 0xFF00) | (std::tolower(e.character()) & 0x1F);
    if ((flags & FLAG_SHIFT) && e.scanCode() == scan::TAB)
        e.value &= 0xFF00; // Shift+Tab: the back-tab, without a character
    return e;
}

Event characterKey(std::uint8_t c) {
    for (const auto& row : ROWS) {
        // For example 'E' is at position 2 of the shifted second row, which gives scan code 0x12
        // with the left Shift flag.
        if (auto at = row.plain.find(static_cast<char>(c)); at != std::string_view::npos)
            return keyEvent(row.firstScan + static_cast<int>(at), c, 0, false);
        if (auto at = row.shifted.find(static_cast<char>(c)); at != std::string_view::npos)
            return keyEvent(row.firstScan + static_cast<int>(at), c, FLAG_LEFT_SHIFT, false);
    }
    if (c == ' ')
        return keyEvent(scan::SPACE, c, 0, false);
    return keyEvent(0, c, 0, false);
}

std::optional<Event> namedKey(std::string_view base, int flags) {
    const NamedKey* k = findNamed(lower(base));
    if (!k)
        return std::nullopt;
    return applyModifiers(keyEvent(k->scan, k->character, 0, k->extended), flags);
}

std::optional<Event> keyFromName(std::string_view name) {
    int flags = 0;
    std::string rest = lower(name);
    // Prefixes are stripped until a whole pass finds none, so they may come in any order. A prefix
    // is taken only if something follows it: "shift++" leaves "+", while "shift+" alone stays
    // whole and is then refused as an unknown name.
    for (bool more = true; more;) {
        more = false;
        for (auto [prefix, flag] : {std::pair{"shift+", FLAG_LEFT_SHIFT},
                                    std::pair{"alt+", FLAG_ALT}, std::pair{"ctrl+", FLAG_CTRL}}) {
            if (rest.size() > std::string_view(prefix).size() && rest.starts_with(prefix)) {
                rest = rest.substr(std::string_view(prefix).size());
                flags |= flag;
                more = true;
            }
        }
    }
    if (rest.size() == 1 && std::isprint(static_cast<unsigned char>(rest[0]))) {
        Event e = characterKey(static_cast<std::uint8_t>(rest[0]));
        if (e.scanCode() == 0)
            return std::nullopt;
        // The name was lowered, so Shift's character is put in here; applyModifiers only adds the
        // flag. This comes first because Alt or Ctrl may then change the character: "shift+a"
        // gives 'A', "alt+shift+a" none.
        if (flags & FLAG_SHIFT)
            e.value = (e.value & 0xFF00) | shifted(e.character());
        return applyModifiers(e, flags);
    }
    return namedKey(rest, flags);
}

} // namespace zt
