/*
 * Builds small modal boxes from a title and a text. BoxLayout measures them, a Dialog runs the
 * buttons and answers an index, and the public calls turn that index into their own result. The
 * notice has no buttons and does without a Dialog: it paints a panel on a Popup, waits, and lets
 * the end of the Popup bring the screen back. Each call writes a trace line, the confirmation only
 * once its answer is known.
 */
#include "platform/toolkit/widgets/message_box.h"

#include "platform/toolkit/widgets/box_layout.h"
#include "platform/toolkit/widgets/dialog.h"
#include "platform/toolkit/widgets/widgets.h"

namespace zt {
namespace {

// A box of text lines and buttons, run once; answers the index of the button that ended it.
int runTextBox(Widgets& widgets, std::string_view title, std::string_view text,
               std::vector<DialogControl> (*buttons)(const BoxLayout&), BoxPlace place) {
    const BoxLayout layout = BoxLayout::forText(widgets, title, text, 0);
    Dialog box(widgets, std::string(title), layout.width, layout.height, buttons(layout),
               layout.textLines());
    box.setPlainHotKeys(true);
    openBox(box, place);
    return box.run();
}

std::vector<DialogControl> okayButton(const BoxLayout& layout) {
    DialogControl okay = pushButton(layout.buttonRect(0, 1), "Okay", 'O');
    okay.flags |= CONTROL_CANCEL;
    return {okay};
}

std::vector<DialogControl> yesNoButtons(const BoxLayout& layout) {
    // The order fixes the answer: Yes is index 0, which confirmationBox tests for.
    return {pushButton(layout.buttonRect(0, 2), "Yes", 'Y'),
            pushButton(layout.buttonRect(1, 2), "No", 'N')};
}

} // namespace

void messageBox(Widgets& widgets, std::string_view title, std::string_view text, BoxPlace place) {
    widgets.toolkit().trace().line("box " + Trace::quote(title) + " " + Trace::quote(text));
    runTextBox(widgets, title, text, okayButton, place);
}

int confirmationBox(Widgets& widgets, std::string_view title, std::string_view text,
                    BoxPlace place) {
    const int answer = runTextBox(widgets, title, text, yesNoButtons, place);
    widgets.toolkit().trace().line("confirm " + Trace::quote(title) + " " + Trace::quote(text) +
                                   (answer == 0 ? " -> yes" : " -> no"));
    // Whatever is not the index of Yes counts as a refusal, also a result that names no button.
    return answer == 0 ? 0 : 1;
}

void showNotice(Widgets& widgets, std::string_view text, int ticks) {
    Toolkit& toolkit = widgets.toolkit();
    toolkit.trace().line("notice " + Trace::quote(text));
    const BoxLayout layout = BoxLayout::forText(widgets, {}, text, 0);
    const Rect screen = toolkit.screen().bounds();
    const int x = (screen.width() - layout.width) / 2;
    const int y = (screen.height() - layout.height) / 2;
    // The corners are inclusive, hence the - 1: a box 200 wide on a screen 640 wide starts at 220
    // and ends at 419.
    const Rect area = rectSet(x, y, x + layout.width - 1, y + layout.height - 1);
    {
        // This block bounds the pop-up's life, so the screen beneath is back before the last
        // present.
        Popup popup(widgets.windows(), area);
        Painter& painter = widgets.painter();
        {
            StateGuard guard(painter);
            painter.setPort(Port{SCREEN_WINDOW, Point{area.left, area.top}, area});
            widgets.selectUiFont();
            painter.setFace(TextFace::PROPORTIONAL);
            drawPanel(painter, toolkit.styles(),
                      rectSet(0, 0, layout.width - 1, layout.height - 1));
            for (const DialogStatic& line : layout.textLines())
                drawStatic(painter, line);
        }
        toolkit.waitTicks(ticks);
    }
    toolkit.present();
}

} // namespace zt
