// A showcase of the toolkit's windows, menus, boxes and dialog controls: run it on the SDL
// display to try them by hand, or headless with a script to take screenshots of them.
//
//   zt-widgets-demo [--display=headless --script=FILE --trace=FILE]
//
// The Demo menu opens a dialog with every kind of control, a message box, a confirmation, an
// input box, a list box and a notice; File/Quit ends it.

#include "platform/files/file_search.h"
#include "platform/toolkit/widgets/dialog.h"
#include "platform/toolkit/widgets/icon_buttons.h"
#include "platform/toolkit/widgets/icon_file.h"
#include "platform/toolkit/widgets/input_box.h"
#include "platform/toolkit/widgets/list_box.h"
#include "platform/toolkit/widgets/menu_bar.h"
#include "platform/toolkit/widgets/message_box.h"
#include "platform/toolkit/widgets/scroll_bar.h"
#include "platform/toolkit/widgets/widgets.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

using namespace zt;

// Installs a font found by searchDataFile; a missing file or a negative result from installFont
// ends the demo with a message. The code after the first check dereferences path, so it relies on
// fatalExit not returning.
void loadFont(Toolkit& toolkit, const std::string& name) {
    const auto path = searchDataFile(name);
    if (!path)
        toolkit.fatalExit(name + " was not found.");
    std::ifstream in(*path, std::ios::binary);
    // The empty braces make the end-of-stream iterator, so the whole file is read. A file that
    // cannot be opened gives an empty block, which is left to installFont to judge.
    const std::vector<std::uint8_t> block((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    if (toolkit.installFont(block, error) < 0)
        toolkit.fatalExit(*path + ": " + error);
}

// The 19-pixel height goes with the 20-pixel steps in demoMenus: an item at y = 8 reaches to 27
// and the next starts at 28.
MenuItem item(std::string text, char hotKey, int y, int width, bool enabled = true) {
    MenuItem i;
    i.text = std::move(text);
    i.hotKey = hotKey;
    i.rect = rectSet(0, y, width, y + 19);
    i.enabled = enabled;
    i.drawFlags = MENU_DRAW_HOT_KEY;
    return i;
}

// A separator takes a place in the items like any other entry, so it counts in the item numbers
// that main compares. It is built disabled and without a hot key to draw.
MenuItem separator(int y, int width) {
    MenuItem i = item("", 0, y, width, false);
    i.kind = MenuItemKind::SEPARATOR;
    i.drawFlags = 0;
    return i;
}

// The order of menus and items here is what main goes by: File is menu 0 with Quit as item 1, and
// Demo is menu 1 with items 0 to 7. Adding or moving an entry means changing the numbers in main
// too. Each drop-down box ends 8 pixels below its last item: in Demo that item ends at 148 + 19 =
// 167 and the box at 175.
std::vector<PullDownMenu> demoMenus() {
    PullDownMenu file{" File ", 'F', rectSet(8, 1, 48, 22), rectSet(0, 0, 61, 55), {}, 0};
    file.items = {item("Print", 'P', 8, 61, false), item("Quit", 'Q', 28, 61)};
    PullDownMenu demo{" Demo ", 'D', rectSet(49, 1, 100, 22), rectSet(0, 0, 140, 175), {}, 0};
    demo.items = {item("Every Control...", 'E', 8, 140), item("Message", 'M', 28, 140),
                  item("Confirm", 'C', 48, 140),         item("Input...", 'I', 68, 140),
                  item("List...", 'L', 88, 140),         separator(108, 140),
                  item("  Checked", 'K', 128, 140),      item("Disabled", 'D', 148, 140, false)};
    // Item 6 is "  Checked", counting the separator as item 5; main toggles the same index.
    demo.items[6].checked = true;
    // Pointers, so that the flags are set in the two menus themselves and not in copies held by
    // the list.
    for (PullDownMenu* m : {&file, &demo})
        m->drawFlags = MENU_DRAW_HOT_KEY;
    return {file, demo};
}

// A window in the data windows' look, holding a column of icon buttons and scroll bars.
struct PlotLikeWindow {
    int id = 0;
    IconButtonColumn buttons;
    ScrollBar vertical;
    ScrollBar horizontal;
};

// Lays the window out from its content rectangle: buttons at the left, a scroll bar at the right
// and one at the bottom, the plot in what remains. The window must already exist, as its content
// is dereferenced unchecked. The buttons are placed first because the horizontal bar and the plot
// start 4 pixels right of their rectangle.
void drawPlotLike(Widgets& widgets, PlotLikeWindow& w, const IconFile& small) {
    Painter& painter = widgets.painter();
    StateGuard guard(painter);
    widgets.windows().select(w.id);
    const Rect content = *widgets.windows().content(w.id);
    w.buttons.show(content.left + 2, content.top + 2);
    w.buttons.button(8).enabled = false;
    w.buttons.button(4).inverted = true;
    w.buttons.drawAll(painter);
    // The icon's width with 2 pixels on either side; the corner icon below is drawn 2 pixels in to
    // match.
    const int bar = small.width() + 4;
    w.vertical.place(
        rectSet(content.right - bar, content.top, content.right, content.bottom - bar - 1), bar);
    w.horizontal.place(rectSet(w.buttons.rect().right + 4, content.bottom - bar,
                               content.right - bar - 1, content.bottom),
                       bar);
    // The thumb is cut from the trough, so the bar has to be placed first. The bottom is reckoned
    // from the top already moved: a trough starting at 50 gives a thumb from 80 to 120.
    Rect thumb = w.vertical.trough();
    thumb.top = clampCoord(thumb.top + 30);
    thumb.bottom = clampCoord(thumb.top + 40);
    w.vertical.setThumb(thumb);
    Rect hthumb = w.horizontal.trough();
    hthumb.left = clampCoord(hthumb.left + 60);
    hthumb.right = clampCoord(hthumb.left + 80);
    w.horizontal.setThumb(hthumb);
    w.vertical.draw(painter);
    w.horizontal.draw(painter);
    // Fills the corner square that both bars leave free by stopping short of it.
    small.draw(painter, 1, content.right - bar + 2, content.bottom - bar + 2);
    painter.setPenColour(0);
    painter.setBackColour(15);
    const Rect plot = rectSet(w.buttons.rect().right + 4, content.top, content.right - bar - 1,
                              content.bottom - bar - 1);
    painter.eraseRect(plot);
    painter.setDash(DashStyle::DASHED);
    painter.setPenColour(8);
    painter.moveTo(plot.left, (plot.top + plot.bottom) / 2);
    painter.lineTo(plot.right, (plot.top + plot.bottom) / 2);
    painter.moveTo((plot.left + plot.right) / 2, plot.top);
    painter.lineTo((plot.left + plot.right) / 2, plot.bottom);
    painter.setDash(DashStyle::SOLID);
    painter.setPenColour(4);
    // The 80-pixel ring is made at the origin and shifted by the plot's centre less 40, so it sits
    // on the crossing of the dashed lines: a centre of 200 puts its sides at 160 and 240.
    Rect ring = rectSet(0, 0, 80, 80);
    rectOffset(ring, (plot.left + plot.right) / 2 - 40, (plot.top + plot.bottom) / 2 - 40);
    painter.frameEllipse(ring);
}

// The dialog with one of every control, bound to these values.
struct EveryControl {
    std::string name = "ZT.LOG";
    double height = 123.5;
    std::int16_t percent = 150;
    std::string printer = "Colour PostScript";
    std::vector<std::string> files = {"DRIVE.LOG", "SURVEY1.LOG", "SURVEY2.LOG",
                                      "TRIAL.LOG", "WALK.LOG",    "ZT.LOG"};
};

// Controls are referred to by their position in the vector, here and in the scrolling hook, so
// inserting one means renumbering those after it. The fields are given the addresses of members of
// v, which therefore has to outlive the dialog; the file names are copied.
std::unique_ptr<Dialog> everyControlDialog(Widgets& widgets, EveryControl& v) {
    // The arrows beside the list scroll it a row at a time.
    auto scrollBy = [](int step) {
        // The step is captured by value because scrollBy has returned by the time the hook runs.
        // The dialog comes as an argument, since it does not exist yet when the hooks are made.
        return [step](Dialog& d, int) {
            DialogControl& list = d.control(10);
            const int rows = 8;
            // The size is cast before subtracting, as an unsigned 6 - 8 would wrap round. With the
            // six names given the limit is 0 and the list stays put; ten names would allow tops 0
            // to 2.
            const int maxTop = std::max(0, static_cast<int>(list.choices.size()) - rows);
            list.top = std::clamp(list.top + step, 0, maxTop);
            d.redraw(10);
            return HOOK_USED;
        };
    };
    std::vector<DialogControl> controls = {
        textField(rectSet(110, 48, 260, 67), 12, &v.name, "Log File"),
        doubleField(rectSet(110, 80, 190, 99), 9, &v.height, "Height"),
        int16Field(rectSet(110, 112, 160, 131), 4, &v.percent, "Zoom %"),
        checkBox(rectSet(296, 38, 308, 50), "~ Use Position", 'P'),
        checkBox(rectSet(306, 76, 318, 88), "~ Use Time", 'T'),
        radioButton(rectSet(312, 112, 324, 124), "~ As Entered", 'E', 1),
        radioButton(rectSet(312, 140, 324, 152), "~ Use Current PC", 'U', 1),
        spinChoice(rectSet(30, 172, 131, 191), rectSet(55, 172, 106, 191), 6, "Baud Rate", 'B'),
        spinChoice(rectSet(160, 172, 255, 191), rectSet(186, 172, 229, 191), 5, "Parity", 'r'),
        readOnlyField(rectSet(110, 218, 300, 237), 33, &v.printer, "Printer", 'N'),
        listArea(rectSet(466, 48, 566, 200), LIST_AREA_TEXTS, STYLE_LIST),
        scrollBarControl(rectSet(570, 70, 588, 178)),
        arrowButton(rectSet(570, 48, 588, 68), STYLE_UP_ARROW, scrollBy(-1)),
        arrowButton(rectSet(570, 180, 588, 200), STYLE_DOWN_ARROW, scrollBy(1)),
        pushButton(rectSet(170, 270, 246, 293), "~ Okay", 'O'),
        pushButton(rectSet(270, 270, 346, 293), "~ Cancel", 'C'),
        pushButton(rectSet(370, 270, 446, 293), "~ Save", 'S'),
    };
    // Both check boxes start on, but only the first of the two radio buttons, which share group
    // number 1.
    controls[3].checked = true;
    controls[4].checked = true;
    controls[5].checked = true;
    controls[7].choices = {"76800", "38400", "19200", " 9600", " 4800", " 2400", " 1200", "  600"};
    // Counted from 0, this is " 9600".
    controls[7].choice = 3;
    controls[8].choices = {"NONE", "ODD ", "EVEN"};
    controls[10].choices = v.files;
    controls[10].choice = 1;
    // Ties the list to control 11, the scroll bar beside it.
    controls[10].link = 11;
    std::vector<DialogStatic> statics = {
        staticLabel(466, 42, "Files..."),       framedGroup(rectSet(290, 82, 450, 200), 302, 398),
        staticLabel(312, 186, "(time source)"), staticLine(20, 252, 580, 252),
        staticLabel(198, 96, "metres"),
    };
    return std::make_unique<Dialog>(widgets, "Every Control", 600, 310, std::move(controls),
                                    std::move(statics));
}

} // namespace

// Sets up the screen, the sample window and the menus, then serves menu choices in a loop that has
// no exit of its own: the program ends through finalExit.
int main(int argc, char** argv) {
    Toolkit toolkit(Toolkit::takeOptions(argc, argv));
    toolkit.start();
    loadFont(toolkit, "zt.fnt");
    loadFont(toolkit, "zt2.fnt");
    Widgets widgets(toolkit);
    Windows& windows = widgets.windows();
    windows.buildMainScreen("Zenotrak widgets");

    std::string error;
    auto small = IconFile::load("zt_vll1.icn", error);
    // Tried only when the first file loaded, so that error still holds the message of the load
    // that failed.
    auto buttons = small ? IconFile::load("zt_vll2.icn", error) : std::nullopt;
    if (!small || !buttons)
        toolkit.fatalExit(error);

    windows.setNewWindowStyles(STYLE_WINDOW, STYLE_WINDOW);
    PlotLikeWindow plot;
    plot.horizontal = ScrollBar({}, 1, ScrollBar::Orientation::HORIZONTAL);
    plot.id = windows.create("", 330, 440);
    windows.show(plot.id, 0, 30);
    // Set before the record is handed to the button column on the next line.
    widgets.iconButtonRecord().borderWidth = 1;
    plot.buttons = IconButtonColumn(*buttons, 1, 12, widgets.iconButtonRecord());
    drawPlotLike(widgets, plot, *small);

    std::vector<PullDownMenu> menus = demoMenus();
    MenuBar bar(widgets, menus);
    bar.draw();

    // Declared before the dialog, which points into it, so that it is destroyed after it.
    EveryControl values;
    auto dialog = everyControlDialog(widgets, values);
    for (;;) {
        const MenuChoice choice = bar.run();
        // Tested before the check for an empty choice, whose continue would otherwise go back to
        // the menu bar without seeing the request to quit.
        if (toolkit.quitRequested())
            toolkit.finalExit(0, " ");
        if (!choice.chosen())
            continue;
        if (choice.menu == 0 && choice.item == 1)
            toolkit.finalExit(0, " ");
        if (choice.menu != 1)
            continue;
        switch (choice.item) {
        case 0:
            // The one dialog built above is run anew each time and closed after it. The result of
            // run is not looked at, so the demo itself treats every way of leaving it alike.
            dialog->run();
            dialog->close();
            break;
        case 1:
            messageBox(widgets, "NOTE", "EOF reached.\nThe replay is at its end.");
            break;
        case 2:
            confirmationBox(widgets, "CONFIRM", "File already exists...overwrite?");
            break;
        case 3:
            inputBox(widgets, "Go To Record Number", "", 10, 9);
            break;
        case 4: {
            // Set afresh at each opening, so the list box does not start from an earlier
            // selection.
            int top = 0;
            int selection = 2;
            listBox(widgets, "Select Printer", values.files, 5, 20, top, selection);
            break;
        }
        // Left for "  Checked", item 6: items 0 to 4 are handled above, and the separator (5) and
        // "Disabled" (7) are built disabled.
        default:
            menus[1].items[6].checked = !menus[1].items[6].checked;
            break;
        }
    }
}
