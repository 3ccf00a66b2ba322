#pragma once

#include <array>
#include <string>
#include <vector>

namespace zt {

// The printer definition file (ZT.PDT) is plain text, one statement a line; blank lines and
// lines whose first non-blank character is '#' are comments:
//
//   default 2                  the 1-based number of the default printer (0: none); once
//   [Colour PostScript]        starts a printer and gives its name (1 to 31 characters)
//   type K                     its type letter, which picks the colour model
//   language postscript        its page language: postscript, pdf or png
//   paper 210 297 mm           the sheet (width, height; mm or in); postscript and pdf only
//   mode 2 300 75 75 2405 3433 print mode 0, 1 or 2: resolution in dots per inch, then the
//                              printable area's origin and far corner in printer dots,
//                              measured from the sheet's top-left corner
//
// Every printer needs its type, its language and all three modes.

enum class PageLanguage { PostScript, Pdf, Png };

constexpr int PRINT_MODES = 3;
constexpr std::size_t PRINTER_NAME_MAX = 31;

struct PrintModeDefinition {
    int dpi = 0;
    int left = 0, top = 0, right = 0, bottom = 0;
};

struct PrinterDefinition {
    std::string name;
    char type = 0;
    PageLanguage language = PageLanguage::PostScript;
    // The sheet in inches; 0 for a picture printer, whose output is the picture alone.
    double paperWidth = 0, paperHeight = 0;
    std::array<PrintModeDefinition, PRINT_MODES> modes{};
};

struct PrinterDefinitions {
    int defaultPrinter = 0; // 1-based; 0 when the file names none
    std::vector<PrinterDefinition> printers;
};

// The definitions read from a file's text, or the reason they could not be: `error` names the
// file (as `fileName`) and the line, and is empty on success.
struct ParsedDefinitions {
    PrinterDefinitions definitions;
    std::string error;
};

ParsedDefinitions parsePrinterDefinitions(const std::string& text, const std::string& fileName);

// The file's text with its default line saying `number` and every other byte as it was. A
// file without a default line gets one in front of its first printer.
std::string withDefaultPrinter(const std::string& text, int number);

} // namespace zt
