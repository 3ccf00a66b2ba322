#pragma once

#include "platform/toolkit/widgets/dialog_controls.h"
#include "platform/toolkit/widgets/message_box.h"

#include <string>
#include <string_view>
#include <vector>

namespace zt {

class Widgets;

// The layout the toolkit's boxes share: a title bar, lines of text centred under it, an
// optional band of `extraHeight` pixels (a field, a list) and a row of buttons at the bottom.
struct BoxLayout {
    int width = 0;
    int height = 0;
    int top = 0;     // where the text lines begin
    int bandTop = 0; // where the extra band begins
    int lineHeight = 0;
    std::vector<std::string> lines;
    std::vector<int> lineWidths;

    static constexpr int BUTTON_WIDTH = 76;
    static constexpr int BUTTON_HEIGHT = 24;
    static constexpr int MARGIN = 16;

    // Measures the text in the dialog font; the box is at least `minWidth` wide.
    static BoxLayout forText(Widgets& widgets, std::string_view title, std::string_view text,
                             int extraHeight, int minWidth = 0);
    // Button `i` of `n`, side by side, centred along the bottom.
    Rect buttonRect(int i, int n) const;
    std::vector<DialogStatic> textLines() const;
};

// Opens a box's dialog where the box is placed. The boxes write their own trace lines, with
// their answers, so the dialog's is switched off.
void openBox(Dialog& box, const BoxPlace& place);

} // namespace zt
