#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zt {

// Where a print goes: the two parallel ports or the print file.
enum PrintPort : std::int16_t { PRINT_LPT1 = 0, PRINT_LPT2 = 1, PRINT_FILE = 2 };

// The longest print file name the user may enter.
constexpr int PRINT_FILE_NAME_MAX = 24;

// The printing state of the whole run: the chosen printer and destination carry over from one
// print to the next, and so do the progress timers.
struct PrintSettings {
    std::array<std::string, 3> destinations{"LPT1", "LPT2", "PRINT.OUT"}; // by PrintPort
    std::string definitionFile = "ZT.PDT";
    std::int16_t port = PRINT_LPT1;
    std::int16_t printerIndex = 0; // 0-based number of the chosen printer
    std::int16_t printerCount = 0;
    // The printers' names, held while the Print dialog runs.
    std::vector<std::string> printerNames;
    bool kitLoaded = false;
    std::int16_t mode = 2;
    // 0 upright; any other value prints the picture turned a quarter.
    std::int16_t rotation = 1;
    std::int16_t scaleX = 100, scaleY = 100; // percent factors of the scale computation
    std::int16_t margin = 2;                 // pixels added on each side of the picture
    std::int16_t imageWidth = 640, imageHeight = 480;
    bool aborted = false;
    std::uint16_t progressShown = 0; // the kit's work done at the last progress update
    double progressUnit = 0.0;       // the progress bar's width in pixels
    // Program clock times at which the progress hook next updates the bar and next asks the
    // kit for its error state.
    std::int64_t nextProgressTime = 0, nextStatusTime = 0;
};

// Gives back the memory of the printers' names (after the Print dialog, and at the end).
inline void releasePrinterNames(PrintSettings& settings) {
    std::vector<std::string>().swap(settings.printerNames);
}

} // namespace zt
