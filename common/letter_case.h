#pragma once

// Comparisons of names that do not look at letter case (ASCII letters), as file names and
// their endings are compared where the user meets them.

#include <string_view>

namespace zt {

bool equalIgnoringCase(std::string_view a, std::string_view b);
bool endsWithIgnoringCase(std::string_view text, std::string_view ending);

} // namespace zt
