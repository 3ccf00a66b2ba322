#pragma once

#include "platform/toolkit/widgets/message_box.h"

#include <optional>
#include <string>
#include <string_view>

namespace zt {

class Widgets;

// A box asking for one line of text: its title, a field `fieldWidth` characters wide that
// takes at most `maxChars` characters and starts with `initial`, and Okay and Cancel. Enter
// confirms and answers the text; Esc cancels and answers nothing.
// Trace: input "TITLE" -> "TEXT" (or -> cancel).
std::optional<std::string> inputBox(Widgets& widgets, std::string_view title,
                                    std::string_view initial, int fieldWidth, int maxChars,
                                    BoxPlace place = BoxPlace::centred());

} // namespace zt
