#pragma once

#include "dialogs/print_settings.h"

#include <string>

namespace zt {

enum class PrintFileNameOutcome {
    UNCHANGED, // the text names a port or the current file: nothing changes
    TOO_LONG,  // refused: "Name too long"
    ACCEPTED,  // the text is the new print file name
};

// What the "Enter Print Filename" box does with the text the user confirmed (a trailing
// newline dropped). Only an accepted text changes the settings.
PrintFileNameOutcome applyPrintFileName(PrintSettings& settings, std::string text);

} // namespace zt
