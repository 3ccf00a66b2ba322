/*
 * Asks the user for a line of text in a dialog with a field and two buttons. It measures the UI
 * font, sizes the box around the field, runs the dialog and returns the text, or nothing on
 * cancel; both outcomes are written to the trace.
 */
#include "platform/toolkit/widgets/input_box.h"

#include "platform/toolkit/widgets/box_layout.h"
#include "platform/toolkit/widgets/dialog.h"
#include "platform/toolkit/widgets/widgets.h"

namespace zt {

std::optional<std::string> inputBox(Widgets& widgets, std::string_view title,
                                    std::string_view initial, int fieldWidth, int maxChars,
                                    BoxPlace place) {
    Painter& painter = widgets.painter();
    int cell = 0;
    int fieldHeight = 0;
    {
        StateGuard guard(painter);
        widgets.selectUiFont();
        cell = painter.cellWidth();
        fieldHeight = painter.cellHeight() + 6;
    }
    const int fieldPixels = fieldWidth * cell + 6;
    const BoxLayout layout = BoxLayout::forText(widgets, title, {}, fieldHeight + 12,
                                                fieldPixels + 2 * BoxLayout::MARGIN);
    // The field is bound to this local copy, so it has to outlive the dialog's run.
    std::string text(initial);
    const int left = (layout.width - fieldPixels) / 2;
    const int top = layout.bandTop + 4;
    std::vector<DialogControl> controls = {
        textField(rectSet(left, top, left + fieldPixels - 1, top + fieldHeight - 1), maxChars,
                  &text),
        pushButton(layout.buttonRect(0, 2), "Okay", 'O'),
        pushButton(layout.buttonRect(1, 2), "Cancel", 'C'),
    };
    Dialog box(widgets, std::string(title), layout.width, layout.height, std::move(controls));
    openBox(box, place);
    // run answers an index into controls, where Okay is 1. Any other answer counts as cancel,
    // while confirming an empty field returns an empty string.
    const bool confirmed = box.run() == 1;
    Trace& trace = widgets.toolkit().trace();
    if (!confirmed) {
        trace.line("input " + Trace::quote(title) + " -> cancel");
        return std::nullopt;
    }
    trace.line("input " + Trace::quote(title) + " -> " + Trace::quote(text));
    return text;
}

} // namespace zt
