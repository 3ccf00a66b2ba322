#include "link/capture/capture_names.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace zt {

bool namedAsCapture(std::string_view path) {
    static constexpr std::array<std::string_view, 4> EXTENSIONS = {".nmea", ".nma", ".txt",
                                                                   ".json"};
    const auto sameLetter = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    return std::ranges::any_of(EXTENSIONS, [&](std::string_view extension) {
        return path.size() > extension.size() &&
               std::ranges::equal(path.substr(path.size() - extension.size()), extension,
                                  sameLetter);
    });
}

} // namespace zt
