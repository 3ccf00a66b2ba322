/*
 * Tells from the end of a path alone, without opening the file, whether it is named like a
 * capture.
 */
#include "link/capture/capture_names.h"

#include "common/letter_case.h"

#include <algorithm>
#include <array>

namespace zt {

bool namedAsCapture(std::string_view path) {
    static constexpr std::array<std::string_view, 4> ENDINGS = {".nmea", ".nma", ".txt", ".json"};
    return std::ranges::any_of(ENDINGS, [&](std::string_view ending) {
        // Strictly longer: a path that is nothing but ".txt" does not match.
        return path.size() > ending.size() && endsWithIgnoringCase(path, ending);
    });
}

} // namespace zt
