/*
 * Formats a message with one argument and shows it in a box. The first conversion is located,
 * rewritten to suit the type of the argument really passed, run through snprintf on its own and
 * put back between the surrounding text. Later conversions stay in the message as plain text. The
 * error boxes give up the caller's file handle before they show anything.
 */
#include "screen/message_routines.h"

#include "platform/toolkit/widgets/message_box.h"
#include "platform/toolkit/widgets/widgets.h"

#include <cstdio>
#include <string>

#include <unistd.h>

namespace zt {
namespace {

struct Conversion {
    std::size_t start = std::string_view::npos; // the '%'
    std::size_t end = 0;                        // one past the conversion letter
    char letter = 0;
};

// The first conversion of a format, "%%" skipped.
Conversion firstConversion(std::string_view format) {
    // In "Port %5ld" the '%' is at 5, the width and length letter are passed over, and the result
    // is start 5, end 9, letter 'd'.
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        std::size_t j = i + 1;
        while (j < format.size() &&
               std::string_view("-+ #0123456789.").find(format[j]) != std::string_view::npos)
            ++j;
        while (j < format.size() && (format[j] == 'l' || format[j] == 'h'))
            ++j;
        if (j < format.size())
            return {i, j + 1, format[j]};
        // A '%' with no letter after it, as at the end of "100%", counts as plain text.
        return {};
    }
    return {};
}

std::string unescapedPercents(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        out += text[i];
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == '%')
            ++i;
    }
    return out;
}

// The conversion's flags and width with the given length and letter, for snprintf.
std::string respelled(std::string_view format, const Conversion& c, std::string_view tail) {
    // Length letters are dropped because the caller, not the format, fixes the argument's type:
    // "%5ld" with tail "lld" gives "%5lld".
    std::string spec(format.substr(c.start, c.end - c.start - 1));
    while (!spec.empty() && (spec.back() == 'l' || spec.back() == 'h'))
        spec.pop_back();
    return spec + std::string(tail);
}

// Only the format's own text is unescaped, so a "%%" inside the value stays as two signs.
std::string around(std::string_view format, const Conversion& c, const std::string& value) {
    return unescapedPercents(format.substr(0, c.start)) + value +
           unescapedPercents(format.substr(c.end));
}

void closeHandle(int& handle) {
    if (handle >= 0)
        ::close(handle);
    handle = -1;
}

} // namespace

std::string formatMessage(std::string_view format, long long number) {
    const Conversion c = firstConversion(format);
    if (c.start == std::string_view::npos)
        return unescapedPercents(format);
    char buffer[64];
    const std::string letter(1, c.letter == 'i' ? 'd' : c.letter);
    if (std::string_view("dxXuo").find(c.letter) != std::string_view::npos || c.letter == 'i') {
        std::snprintf(buffer, sizeof buffer, respelled(format, c, "ll" + letter).c_str(), number);
    } else if (c.letter == 'c') {
        std::snprintf(buffer, sizeof buffer, respelled(format, c, "c").c_str(),
                      static_cast<int>(number));
    } else {
        // A text or unknown conversion would misread the number, so it is printed in plain decimal
        // without its width: "%5s" with 7 gives "7".
        std::snprintf(buffer, sizeof buffer, "%lld", number);
    }
    return around(format, c, buffer);
}

std::string formatMessage(std::string_view format, std::string_view text) {
    const Conversion c = firstConversion(format);
    if (c.start == std::string_view::npos)
        return unescapedPercents(format);
    std::string value(text);
    // Width and precision of "%-14s" and the like pad or cut the text as printf does.
    const std::string spec = respelled(format, c, "s");
    // The first call only measures; the buffer has one more place for the closing NUL, which
    // pop_back drops. "%-5s" with "ab" needs 5, uses 6 and leaves "ab" and three blanks.
    const int needed = std::snprintf(nullptr, 0, spec.c_str(), value.c_str());
    if (needed > 0) {
        std::string padded(static_cast<std::size_t>(needed) + 1, '\0');
        std::snprintf(padded.data(), padded.size(), spec.c_str(), value.c_str());
        padded.pop_back();
        value = padded;
    }
    return around(format, c, value);
}

void errorBox(Widgets& widgets, int& handle, std::string_view format, long long number) {
    closeHandle(handle);
    messageBox(widgets, "ERROR", formatMessage(format, number));
}

void errorBox(Widgets& widgets, int& handle, std::string_view format, std::string_view text) {
    closeHandle(handle);
    messageBox(widgets, "ERROR", formatMessage(format, text));
}

int confirmBox(Widgets& widgets, std::optional<Rect> below, std::string_view title,
               std::string_view text) {
    Toolkit& toolkit = widgets.toolkit();
    toolkit.setPointerShape(POINTER_BUSY);
    // A rectangle from 40 to 100 with bottom 20 puts the box at 70, 21.
    const BoxPlace place = below ? BoxPlace::at((below->left + below->right) / 2, below->bottom + 1)
                                 : BoxPlace::centred();
    const int answer = confirmationBox(widgets, title, text, place);
    toolkit.setPointerShape(POINTER_ARROW);
    // An answer of 0 from confirmationBox means confirmed, so the sense is turned round and every
    // other answer counts as no.
    return answer == 0 ? 1 : 0;
}

} // namespace zt
