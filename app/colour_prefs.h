#pragma once

#include "common/colour_preferences.h"

#include <optional>
#include <string>

namespace zt {

// The colour preferences file, looked for in the current directory and then along PATH.
constexpr const char* COLOUR_FILE_NAME = "zt.prf";

// The defaults with the lines of the colour file at `path` applied (the defaults alone when
// there is no path or the file cannot be read). A line "key=colour" sets the first key whose
// name occurs anywhere in the line to the colour named in its value, the names compared in
// lower case and tried from index 15 down (so lightblue wins over blue). A line holding '!' is
// a comment; lines that name no key are ignored.
ColourPreferences readColourPreferencesFrom(const std::optional<std::string>& path);

// The defaults with zt.prf applied, the file looked for in the current directory and then
// along PATH. Every start begins from the defaults, whatever an earlier run read.
ColourPreferences readColourPreferences();

} // namespace zt
