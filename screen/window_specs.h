#pragma once

#include "screen/window_manager.h"

namespace zt {

inline WindowSpec windowSpec(const char* title, int rows, int cols, int xmode, double xfrac,
                             int ymode, double yfrac) {
    WindowSpec spec;
    spec.title = title;
    spec.rows = rows;
    spec.cols = cols;
    spec.xmode = xmode;
    spec.xfrac = xfrac;
    spec.ymode = ymode;
    spec.yfrac = yfrac;
    return spec;
}

// The four program windows' titles, text cells and places. Status sits in the bottom right
// corner of the desktop, Navigation Data in the top right corner, Channel Data at the right
// edge 40 % down, and the plot in the top left corner.
inline WindowSpec statusWindowSpec() {
    return windowSpec("Status", 5, 28, PLACE_RIGHT, 1.0, PLACE_BOTTOM, 1.0);
}
inline WindowSpec channelWindowSpec() {
    return windowSpec("Channel Data", 8, 35, PLACE_RIGHT, 1.0, PLACE_TOP, 0.4);
}
inline WindowSpec navigationWindowSpec() {
    return windowSpec("Navigation Data", 6, 34, PLACE_RIGHT, 1.0, PLACE_TOP, 0.0);
}
// The sky windows open over the plot, where there is room for them: the Sky View in its top
// left corner, the Satellites list below it and the Fix window in the bottom left corner.
inline WindowSpec skyViewWindowSpec() {
    return windowSpec("Sky View", 20, 62, PLACE_LEFT, 0.0, PLACE_TOP, 0.0);
}
inline WindowSpec satellitesWindowSpec() {
    return windowSpec("Satellites", 18, 46, PLACE_LEFT, 0.3, PLACE_TOP, 0.1);
}
inline WindowSpec fixWindowSpec() {
    return windowSpec("Fix", 7, 40, PLACE_LEFT, 0.0, PLACE_BOTTOM, 1.0);
}
inline WindowSpec plotWindowSpec() {
    return windowSpec("Lat-Lon Plot", 31, 68, PLACE_LEFT, 0.0, PLACE_TOP, 0.0);
}

} // namespace zt
