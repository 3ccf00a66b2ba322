#include "dialogs/print_dialog.h"

#include "common/format_text.h"
#include "dialogs/print_file_name.h"
#include "platform/files/file_search.h"
#include "platform/printkit/print_kit.h"
#include "platform/toolkit/widgets/dialog.h"
#include "platform/toolkit/widgets/input_box.h"
#include "platform/toolkit/widgets/list_box.h"
#include "platform/toolkit/widgets/message_box.h"
#include "platform/toolkit/widgets/widgets.h"

#include <algorithm>
#include <new>

namespace zt {

namespace {

constexpr int DIALOG_WIDTH = 353, DIALOG_HEIGHT = 203;
constexpr int NAME_FIELD_CHARS = 33;
constexpr int LIST_ROWS = 10, LIST_COLUMNS = 33;
constexpr int PORT_GROUP = 1;
// The entry box shows 24 characters and takes a few more, so that a name too long is told
// so instead of being cut short.
constexpr int FILE_NAME_BUFFER = 30;

std::vector<DialogControl> printControls(std::string* printerName) {
    return {
        readOnlyField(rectSet(78, 41, 309, 56), NAME_FIELD_CHARS, printerName, "~ Name", 'N'),
        radioButton(rectSet(112, 95, 128, 110), "~ LPT1", '1', PORT_GROUP),
        radioButton(rectSet(112, 127, 128, 142), "~ LPT2", '2', PORT_GROUP),
        radioButton(rectSet(214, 95, 230, 110), "~ File", 'F', PORT_GROUP, CONTROL_ENDS_RUN),
        pushButton(rectSet(85, 169, 139, 187), "~ Okay", 'O'),
        pushButton(rectSet(202, 169, 256, 187), "~ Cancel", 'C'),
    };
}

// The "Port" frame around LPT1 and LPT2, its label standing in a gap of the top edge.
std::vector<DialogStatic> printStatics() {
    return {
        staticLabel(109, 86, "Port"),  staticLine(143, 78, 188, 78), staticLine(188, 78, 188, 152),
        staticLine(188, 153, 98, 153), staticLine(98, 153, 98, 78),  staticLine(98, 78, 107, 78),
    };
}

// Reads the printers' names from the kit into settings.printerNames; answers false, with the
// user told why, when there are none to choose from.
bool loadPrinterNames(Widgets& widgets, PrintSettings& settings, PrintKit& kit) {
    int count = kit.printerCount();
    if (count < 1) {
        messageBox(widgets, "ERROR",
                   formatText("Invalid %s file.", settings.definitionFile.c_str()));
        // The reason is told above; a stale error must not stop the next print.
        kit.resetError();
        return false;
    }
    settings.printerCount = static_cast<std::int16_t>(count);
    try {
        settings.printerNames.assign(static_cast<std::size_t>(count), std::string());
    } catch (const std::bad_alloc&) {
        releasePrinterNames(settings);
        messageBox(widgets, "ERROR", "Not enough memory");
        return false;
    }
    if (kit.printerNames(settings.printerNames) != 0) {
        releasePrinterNames(settings);
        messageBox(widgets, "ERROR", kit.errorText());
        kit.resetError();
        return false;
    }
    return true;
}

void choosePrinter(Widgets& widgets, PrintSettings& settings, Dialog& dialog) {
    int selection = settings.printerIndex;
    int top = std::max(0, selection - 4);
    if (listBox(widgets, "Select Printer", settings.printerNames, LIST_ROWS, LIST_COLUMNS, top,
                selection) != LIST_BOX_CHOSEN)
        return;
    settings.printerIndex = static_cast<std::int16_t>(selection);
    dialog.setFieldText(PRINT_NAME_FIELD, settings.printerNames[selection]);
}

void enterFileName(Widgets& widgets, PrintSettings& settings, Dialog& dialog) {
    const Rect file = dialog.controlScreenRect(PRINT_FILE_RADIO);
    auto text = inputBox(widgets, "Enter Print Filename", settings.destinations[PRINT_FILE],
                         PRINT_FILE_NAME_MAX, FILE_NAME_BUFFER,
                         BoxPlace::at((file.left + file.right) / 2, file.bottom));
    if (text && applyPrintFileName(settings, *text) == PrintFileNameOutcome::TOO_LONG)
        messageBox(widgets, "ERROR", "Name too long");
    dialog.setChecked(PRINT_FILE_RADIO, true);
}

// A print file of the name may hold something the user wants: he is asked before it is
// replaced. Answers whether the print may go ahead.
bool mayReplace(Widgets& widgets, const std::string& file) {
    if (fileSize(file) < 0)
        return true;
    return confirmationBox(widgets, "CONFIRM",
                           formatText("Print file already exists.\nOverwrite %s?", file.c_str())) ==
           0;
}

} // namespace

int runPrintDialog(Widgets& widgets, PrintSettings& settings, PrintKit& kit) {
    if (!loadPrinterNames(widgets, settings, kit))
        return 0;
    // The file may have lost printers since the last print.
    if (settings.printerIndex >= settings.printerCount)
        settings.printerIndex = 0;
    const std::int16_t oldIndex = settings.printerIndex, oldPort = settings.port;

    std::string printerName = settings.printerNames[settings.printerIndex];
    Dialog dialog(widgets, "Print", DIALOG_WIDTH, DIALOG_HEIGHT, printControls(&printerName),
                  printStatics());
    // No field takes typing here, so the hot keys work without Alt.
    dialog.setPlainHotKeys(true);
    dialog.setChecked(PRINT_LPT1_RADIO + settings.port, true);
    const Rect desktop = widgets.windows().desktop();
    dialog.openAt(desktop.left, desktop.top);

    int answer = 0;
    for (;;) {
        int ended = dialog.run();
        if (ended == PRINT_NAME_FIELD) {
            choosePrinter(widgets, settings, dialog);
            continue;
        }
        if (ended == PRINT_FILE_RADIO) {
            enterFileName(widgets, settings, dialog);
            continue;
        }
        if (ended == PRINT_OKAY) {
            const std::int16_t port = dialog.checked(PRINT_LPT1_RADIO)   ? PRINT_LPT1
                                      : dialog.checked(PRINT_LPT2_RADIO) ? PRINT_LPT2
                                                                         : PRINT_FILE;
            if (port == PRINT_FILE && !mayReplace(widgets, settings.destinations[PRINT_FILE]))
                continue;
            settings.port = port;
            answer = 1;
        } else {
            settings.printerIndex = oldIndex;
            settings.port = oldPort;
        }
        break;
    }
    dialog.close();
    releasePrinterNames(settings);
    return answer;
}

} // namespace zt
