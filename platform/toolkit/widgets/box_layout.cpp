/*
 * Turns a title and a text into the pixel measurements of a box, then answers where its buttons
 * and text lines go. forText does all the measuring and returns a finished layout; buttonRect and
 * textLines only do arithmetic on those stored numbers, so they need no painter. The lines and
 * lineWidths vectors run in parallel, one width for each line. openBox is separate and shows a
 * dialog at a chosen corner or centred.
 */
#include "platform/toolkit/widgets/box_layout.h"

#include "platform/toolkit/widgets/dialog.h"
#include "platform/toolkit/widgets/widgets.h"

#include <algorithm>

namespace zt {

BoxLayout BoxLayout::forText(Widgets& widgets, std::string_view title, std::string_view text,
                             int extraHeight, int minWidth) {
    Painter& painter = widgets.painter();
    StateGuard guard(painter);
    widgets.selectUiFont();
    painter.setFace(TextFace::PROPORTIONAL);
    BoxLayout b;
    b.lineHeight = painter.cellHeight() + 3;
    std::size_t start = 0;
    // An empty text gives no lines at all, while a newline at the end gives a last, empty line:
    // "a\n" becomes "a" and "".
    while (start <= text.size() && !text.empty()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        b.lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
    int textWidth = 0;
    for (const std::string& line : b.lines) {
        b.lineWidths.push_back(painter.textWidth(line));
        textWidth = std::max(textWidth, b.lineWidths.back());
    }
    // Without a title the box gets no room for a title bar, and none for buttons either.
    const bool titled = !title.empty();
    const int titleBar = titled ? painter.cellHeight() + 10 : 4;
    b.width = std::max({textWidth + 3 * MARGIN, painter.textWidth(title) + 3 * MARGIN,
                        2 * BUTTON_WIDTH + 3 * MARGIN, minWidth});
    b.top = titleBar + MARGIN / 2 + 4;
    b.bandTop = b.top + static_cast<int>(b.lines.size()) * b.lineHeight + (b.lines.empty() ? 0 : 8);
    const int buttons = titled ? BUTTON_HEIGHT + MARGIN : 0;
    b.height = b.bandTop + extraHeight + buttons + MARGIN / 2 + 4;
    return b;
}

Rect BoxLayout::buttonRect(int i, int n) const {
    const int gap = MARGIN * 2;
    // Example: two buttons in a box 200 wide give a total of 2 * 76 + 32 = 184, so the first
    // starts at 8 and the second at 116.
    const int total = n * BUTTON_WIDTH + (n - 1) * gap;
    const int left = (width - total) / 2 + i * (BUTTON_WIDTH + gap);
    const int bottom = height - MARGIN / 2 - 5;
    return rectSet(left, bottom - BUTTON_HEIGHT + 1, left + BUTTON_WIDTH - 1, bottom);
}

std::vector<DialogStatic> BoxLayout::textLines() const {
    std::vector<DialogStatic> out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out.push_back(staticLabel((width - lineWidths[i]) / 2,
                                  top + static_cast<int>(i + 1) * lineHeight - 4, lines[i]));
    return out;
}

void openBox(Dialog& box, const BoxPlace& place) {
    box.setTraced(false);
    if (place.topLeft)
        box.openAt(place.topLeft->x, place.topLeft->y);
    else
        box.open();
}

} // namespace zt
