#pragma once

#include <string>
#include <string_view>

namespace zt {

// The compact coordinate texts of the plot's edge labels and of the statistics strip, made from
// the degree-sign form of a coordinate text ("+N 37\xF8 15' 30.25\"" and the like).

// The characters after the first `start`, blanks removed, up to but not including the first
// `end` (or the end of the text).
std::string compactLabel(std::string_view text, char start, char end);

enum class LabelAxis { LONGITUDE, LATITUDE };

// Full: hemisphere, degrees, minutes and seconds ("N37\xF815'30.25"). Degrees and minutes
// ("N37\xF815") for the edge labels of a wide view, minutes and seconds ("15'30.25") for a
// narrow one. A coordinate within 1e-6 degrees of 0 has no hemisphere letter.
enum class LabelForm { FULL, DEGREES_MINUTES, MINUTES_SECONDS };

std::string coordinateLabel(double value, LabelAxis axis, LabelForm form);

// The degree-sign text of a coordinate behind a prefix of at least two characters, the layout
// written from the prefix's third character on.
std::string prefixedCoordinate(std::string_view prefix, double value);

} // namespace zt
