#pragma once

#include <array>
#include <string>

namespace zt {

class Widgets;

// The sixteen lines of the about box: the title line, the program's description and the
// contact lines (the build's settings).
std::array<std::string, 16> aboutLines();

// The Help / About... command: a box in the middle of the screen with a six-ring border and a
// drop shadow, the about lines and "Hit any key to continue..."; the next key or button press
// closes it (the release of the button that chose the item does not). Answers 1.
int aboutBox(Widgets& widgets);

} // namespace zt
