#pragma once

#include "platform/toolkit/drawing/rect.h"

#include <optional>
#include <string>
#include <string_view>

namespace zt {

class Widgets;

// Puts one argument into the first conversion of a message format ("%d", "%5ld", "%x", "%s"
// and the like): a number or a text, as the conversion says. A format without a per cent sign
// comes back as it is; "%%" is a per cent sign.
std::string formatMessage(std::string_view format, long long number);
std::string formatMessage(std::string_view format, std::string_view text);

// Shows a message in a centred box titled "ERROR", after closing the file handle (when it is
// not negative) and setting it to -1, so that a failed operation leaves no file open.
void errorBox(Widgets& widgets, int& handle, std::string_view format, long long number = 0);
void errorBox(Widgets& widgets, int& handle, std::string_view format, std::string_view text);

// Asks a question; answers 1 when the user confirms, else 0. The box hangs one pixel below the
// middle of the bottom edge of `below` (the screen rectangle of the menu item or control that
// asked), or is centred without one. The pointer shows busy while the box is up.
[[nodiscard]] int confirmBox(Widgets& widgets, std::optional<Rect> below, std::string_view title,
                             std::string_view text);

} // namespace zt
