#include "dialogs/capture_listing.h"

#include "dialogs/file_list.h"
#include "link/capture/capture_kind.h"
#include "link/capture/capture_names.h"

#include <algorithm>
#include <cctype>

namespace zt {

bool listedAsCapture(std::string_view wildcard, const std::string& path) {
    const auto sameLetter = [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) ==
               std::tolower(static_cast<unsigned char>(b));
    };
    // A *.log is listed by the wildcard already, whatever it holds.
    if (!std::ranges::equal(wildcard, LOG_WILDCARD, sameLetter) || !namedAsCapture(path))
        return false;
    const CaptureKind kind = captureKindOf(path);
    return kind == CaptureKind::nmea || kind == CaptureKind::gpsdJson;
}

} // namespace zt
