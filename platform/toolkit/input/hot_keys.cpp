/*
 * Turns key events into hot-key letters and finds and draws those letters in labels. Matching goes
 * by the key's place on the keyboard first and by its character second, so it still works when a
 * modifier has changed or removed the character.
 */
#include "platform/toolkit/input/hot_keys.h"

#include "platform/toolkit/drawing/painter.h"

#include <cctype>

namespace zt {

char letterOfScanCode(int scanCode) {
    static constexpr std::string_view ROW_DIGITS = "1234567890"; // 0x02-0x0B
    static constexpr std::string_view ROW_Q = "QWERTYUIOP";      // 0x10-0x19
    static constexpr std::string_view ROW_A = "ASDFGHJKL";       // 0x1E-0x26
    static constexpr std::string_view ROW_Z = "ZXCVBNM";         // 0x2C-0x32
    // Each row's scan codes run without gaps, so the distance from the first code is the index:
    // 0x11 in the Q row gives 1, a W. Codes outside the row give 0.
    auto from = [&](std::string_view row, int first) -> char {
        const int i = scanCode - first;
        return i >= 0 && i < static_cast<int>(row.size()) ? row[i] : 0;
    };
    for (char c : {from(ROW_DIGITS, 0x02), from(ROW_Q, 0x10), from(ROW_A, 0x1E), from(ROW_Z, 0x2C)})
        if (c)
            return c;
    return 0;
}

char keyLetter(const Event& event) {
    if (!event.isKey())
        return 0;
    // The scan code comes first: Ctrl+C carries the character 3, yet its key still answers C.
    if (char c = letterOfScanCode(event.scanCode()))
        return c;
    const unsigned char c = event.character();
    return std::isalnum(c) ? static_cast<char>(std::toupper(c)) : 0;
}

bool matchesHotKey(const Event& event, char hotKey) {
    // A hot key of 0 means none. Without this test it would equal the 0 that keyLetter gives for
    // other events, and they would all match.
    return hotKey != 0 && keyLetter(event) == std::toupper(static_cast<unsigned char>(hotKey));
}

int hotKeyPosition(std::string_view text, char hotKey) {
    if (hotKey == 0)
        return -1;
    // The exact case wins, so in "Save As" the hot key 'A' marks position 5, while 'a' marks
    // position 1.
    if (auto at = text.find(hotKey); at != std::string_view::npos)
        return static_cast<int>(at);
    const int wanted = std::toupper(static_cast<unsigned char>(hotKey));
    for (std::size_t i = 0; i < text.size(); ++i)
        if (std::toupper(static_cast<unsigned char>(text[i])) == wanted)
            return static_cast<int>(i);
    return -1;
}

std::string_view shownLabel(std::string_view label) {
    // One '~' at most is removed, then all leading blanks, so "~ Open" gives "Open". The result is
    // a view into the caller's text.
    if (label.starts_with('~'))
        label.remove_prefix(1);
    while (label.starts_with(' '))
        label.remove_prefix(1);
    return label;
}

void drawLabel(Painter& painter, int x, int y, std::string_view text, char hotKey,
               int hotKeyColour) {
    painter.drawText(x, y, text);
    const int at = hotKeyPosition(text, hotKey);
    if (at < 0)
        return;
    StateGuard guard(painter);
    painter.setPenColour(hotKeyColour);
    // The letter starts where the text before it ends, so its x is offset by the drawn width of
    // that part.
    painter.drawText(x + painter.textWidth(text.substr(0, at)), y, text.substr(at, 1));
}

} // namespace zt
