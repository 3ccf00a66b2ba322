#pragma once

// A manual page of the build as man shows it.

#include "tests/support/command_output.h"
#include "tests/support/temp_folder.h"

#include <string>

namespace zt::test {

struct RenderedPage {
    std::string text;
    std::string warnings;
};

// The built page `page` (zt, zt-log, ...) as plain text `width` columns wide, and what the
// formatter warned about. A width of 1000 puts every paragraph on one line, so that no name is
// broken across lines.
inline RenderedPage renderManualPage(const std::string& page, int width = 1000) {
    TempFolder folder;
    const std::string command = "LC_ALL=C MANWIDTH=" + std::to_string(width) +
                                " man --warnings -l '" ZT_BIN_DIR "/../share/man/man1/" + page +
                                ".1.gz' 2>'" + folder.file("warnings.txt") + "'";
    RenderedPage rendered;
    rendered.text = commandOutput(command).output;
    rendered.warnings = folder.read("warnings.txt");
    return rendered;
}

} // namespace zt::test
