/*
 * Decides whether the confirmed text replaces the print file's name, testing it against the
 * current destinations before its length.
 */
#include "dialogs/print_file_name.h"

#include <strings.h>

namespace zt {

PrintFileNameOutcome applyPrintFileName(PrintSettings& settings, std::string text) {
    if (!text.empty() && text.back() == '\n')
        text.pop_back();
    // Case is ignored, so "lpt1" means the port and not a file.
    for (const std::string& destination : settings.destinations) {
        if (strcasecmp(text.c_str(), destination.c_str()) == 0)
            return PrintFileNameOutcome::UNCHANGED;
    }
    if (text.size() > PRINT_FILE_NAME_MAX)
        return PrintFileNameOutcome::TOO_LONG;
    settings.destinations[PRINT_FILE] = text;
    return PrintFileNameOutcome::ACCEPTED;
}

} // namespace zt
