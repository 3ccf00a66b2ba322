/*
 * Drives a CaptureReader from open to end and passes its records one by one to the caller's
 * callback, turning open failures, read failures and an empty result into a message and false.
 */
#include "tools/zt-log/capture_records.h"

#include "tools/zt-log/log_scan.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace zt::ztlog {

bool readCaptureRecords(CaptureReader& reader, const std::string& file, CaptureKind kind,
                        const std::function<bool(const CapturedRecord&)>& take) {
    if (!reader.open(file, kind)) {
        std::fprintf(stderr, "zt-log: %s: cannot open: %s\n", file.c_str(), std::strerror(errno));
        return false;
    }
    bool any = false;
    for (CapturedRecord record;;) {
        const CaptureRead read = reader.next(record);
        if (read == CaptureRead::end)
            break;
        if (read == CaptureRead::failure) {
            std::fprintf(stderr, "zt-log: %s: cannot read: %s\n", file.c_str(),
                         std::strerror(errno));
            return false;
        }
        any = true;
        // A stop asked for by the callback still answers true, so a caller that stops on an error
        // must remember that itself.
        if (!take(record))
            return true;
    }
    if (!any)
        reportNothingReadable(file);
    return any;
}

} // namespace zt::ztlog
