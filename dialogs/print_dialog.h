#pragma once

#include "dialogs/print_settings.h"

namespace zt {

class PrintKit;
class Widgets;

// The "Print" dialog: the printer (chosen from the definition file's printers in the
// "Select Printer" list) and the destination (LPT1, LPT2 or the print file, whose name the
// "Enter Print Filename" box sets). Okay keeps the choices in `settings` and answers 1; Cancel
// puts the printer and the port back as they were and answers 0 (a new print file name
// stays). The printers' names are held in settings.printerNames only while it runs.
int runPrintDialog(Widgets& widgets, PrintSettings& settings, PrintKit& kit);

// The control indices of the Print dialog: what its run answers.
enum PrintDialogControl {
    PRINT_NAME_FIELD = 0,
    PRINT_LPT1_RADIO = 1,
    PRINT_LPT2_RADIO = 2,
    PRINT_FILE_RADIO = 3,
    PRINT_OKAY = 4,
    PRINT_CANCEL = 5,
};

} // namespace zt
