/*
 * Remaps two configured colours for printing; when both are equal, the background's white wins.
 */
#include "dialogs/print_colours.h"

namespace zt {

int printColour(int screenColour, const ColourPreferences& colours) {
    if (screenColour == colours.eachwinbcolor)
        return 15;
    if (screenColour == colours.plotradiuscolor)
        return 0;
    return screenColour;
}

} // namespace zt
