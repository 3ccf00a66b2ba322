/*
 * Sizes a modal dialog around a scrolling list, runs it, and copies the chosen row and scroll
 * position back to the caller. The controls are known by their place in one vector: the list's
 * link to its scroll bar and the test on the button that ended the dialog both depend on that
 * order. `top` and `selection` keep their old values unless an entry is chosen.
 */
#include "platform/toolkit/widgets/list_box.h"

#include "platform/toolkit/widgets/box_layout.h"
#include "platform/toolkit/widgets/dialog.h"
#include "platform/toolkit/widgets/widgets.h"

#include <algorithm>

namespace zt {

int listBox(Widgets& widgets, std::string_view title, const std::vector<std::string>& entries,
            int rows, int columns, int& top, int& selection, BoxPlace place) {
    Painter& painter = widgets.painter();
    int listWidth = 0;
    int listHeight = 0;
    {
        StateGuard guard(painter);
        widgets.selectUiFont();
        listWidth = columns * painter.cellWidth() + 8;
        listHeight = rows * textListRowHeight(painter) + 2;
    }
    constexpr int BAR = 18;
    const BoxLayout layout = BoxLayout::forText(widgets, title, {}, listHeight + 8,
                                                listWidth + BAR + 2 * BoxLayout::MARGIN);
    const int left = (layout.width - listWidth - BAR - 2) / 2;
    const int listTop = layout.bandTop + 2;
    const Rect listRect = rectSet(left, listTop, left + listWidth - 1, listTop + listHeight - 1);
    DialogControl list = listArea(listRect, LIST_AREA_TEXTS, STYLE_LIST);
    list.choices = entries;
    const int count = static_cast<int>(entries.size());
    // For an empty list count - 1 is -1, and std::clamp needs its low bound no greater than its
    // high one; the inner max keeps it at 0.
    list.choice = std::clamp(selection, 0, std::max(0, count - 1));
    const int maxTop = std::max(0, count - rows);
    list.top = std::clamp(top, 0, maxTop);
    list.link = 1;
    DialogControl bar = scrollBarControl(
        rectSet(listRect.right + 3, listRect.top, listRect.right + 2 + BAR, listRect.bottom));
    // Scroll position in percent: 30 entries in 10 rows give maxTop 20, so top 5 becomes 25. A
    // list that fits has maxTop 0 and skips the division.
    bar.value = maxTop > 0 ? list.top * 100 / maxTop : 0;
    std::vector<DialogControl> controls = {
        list,
        bar,
        pushButton(layout.buttonRect(0, 2), "Okay", 'O'),
        pushButton(layout.buttonRect(1, 2), "Cancel", 'C'),
    };
    Dialog box(widgets, std::string(title), layout.width, layout.height, std::move(controls));
    openBox(box, place);
    const int ended = box.run();
    Trace& trace = widgets.toolkit().trace();
    const DialogControl& result = box.control(0);
    // Index 2 is Okay. An empty list counts as cancelled even then, as there is no entry to quote
    // below.
    if (ended != 2 || count == 0) {
        trace.line("list " + Trace::quote(title) + " -> cancel");
        return 0;
    }
    selection = result.choice;
    top = result.top;
    trace.line("list " + Trace::quote(title) + " -> " + Trace::quote(entries[selection]));
    return LIST_BOX_CHOSEN;
}

} // namespace zt
