#pragma once

#include "platform/toolkit/widgets/message_box.h"

#include <string>
#include <string_view>
#include <vector>

namespace zt {

class Widgets;

// What listBox answers when the user chose an entry.
constexpr int LIST_BOX_CHOSEN = 12;

// A box with a list of texts to choose from: `rows` rows of `columns` characters, a scroll
// bar, Okay and Cancel. `top` (the first visible row) and `selection` come in and, when an
// entry is chosen (Okay, Enter or a double click), go out; the answer is then LIST_BOX_CHOSEN,
// else 0. Trace: list "TITLE" -> "ENTRY" (or -> cancel).
int listBox(Widgets& widgets, std::string_view title, const std::vector<std::string>& entries,
            int rows, int columns, int& top, int& selection, BoxPlace place = BoxPlace::centred());

} // namespace zt
