#pragma once

#include "common/colour_preferences.h"

namespace zt {

// The colour a screen pixel prints in: the windows' background prints white (15) and the
// plot's range rings black (0), so that the picture reads on paper; every other colour prints
// as it is.
int printColour(int screenColour, const ColourPreferences& colours);

} // namespace zt
