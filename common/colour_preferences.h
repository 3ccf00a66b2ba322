#pragma once

#include <cstdint>

namespace zt {

// The screen colours, palette indices 0-15. The member initialisers are the defaults. The
// shell hands mainwinbcolor (the main screen's background style) and hotkeycolor (the menu
// hotkey letters) to the toolkit; the windows and plots read the others when they draw.
struct ColourPreferences {
    std::int16_t dyncolor = 5;          // values that change with the data
    std::int16_t statcolor = 0;         // fixed labels
    std::int16_t mainwinbcolor = 8;     // background of the main screen
    std::int16_t eachwinbcolor = 7;     // background of each window
    std::int16_t eachwintitlecolor = 3; // window titles
    std::int16_t plotgridcolor = 15;    // plot grid; dimmed channel entries
    std::int16_t plotcurrcolor = 14;    // the current position on the plot
    std::int16_t plotgoodcolor = 10;    // good fixes on the plot
    std::int16_t plotbadcolor = 8;      // bad fixes on the plot
    std::int16_t plotradiuscolor = 4;   // radius circles on the plot
    std::int16_t hotkeycolor = 4;       // hotkey letters of the menus
    std::int16_t plottruthcolor = 1;    // the truth position's marker on the plot

    bool operator==(const ColourPreferences&) const = default;
};

} // namespace zt
