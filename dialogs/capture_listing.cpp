#include "dialogs/capture_listing.h"

#include "common/letter_case.h"
#include "link/capture/capture_kind.h"
#include "link/capture/capture_names.h"

namespace zt {
namespace {

constexpr std::int64_t LISTING_HEAD_BYTES = 256 * 1024;

} // namespace

bool listedAsCapture(std::string_view wildcard, const std::string& path) {
    // A *.log is listed by the wildcard already, whatever it holds.
    if (!equalIgnoringCase(wildcard, LOG_WILDCARD) || !namedAsCapture(path))
        return false;
    // A look at the head of each file keeps the list quick in a folder of large files.
    const CaptureKind kind = captureKindOf(path, LISTING_HEAD_BYTES);
    return kind == CaptureKind::nmea || kind == CaptureKind::gpsdJson;
}

} // namespace zt
