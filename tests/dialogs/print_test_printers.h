#pragma once

#include <string>

namespace zt::test {

// Three printers, one a page language, at 50 dots per inch on a sheet whose printable area
// takes the desktop turned a quarter at about 100 %: 645 x 461 pixels with the margins,
// 650 x 460 dots, so the scale is 100 % along the desktop's width and 99 % along its height.
inline const std::string TEST_PRINTERS = R"(default 1
[Test PostScript]
type R
language postscript
paper 9.2 13 in
mode 0 50 0 0 460 650
mode 1 50 0 0 460 650
mode 2 50 0 0 460 650
[Test PDF]
type R
language pdf
paper 9.2 13 in
mode 0 50 0 0 460 650
mode 1 50 0 0 460 650
mode 2 50 0 0 460 650
[Test PNG]
type Y
language png
mode 0 50 0 0 460 650
mode 1 50 0 0 460 650
mode 2 50 0 0 460 650
)";

// Script keys that empty the "Enter Print Filename" box's field and type `text` into it.
inline std::string typedFileName(const std::string& text) {
    std::string keys = "key End\n";
    for (int i = 0; i < 32; ++i)
        keys += "key Backspace\n";
    return keys + "text " + text + "\n";
}

} // namespace zt::test
