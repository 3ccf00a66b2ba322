#pragma once

// The one read of a capture's records that zt-log's commands share: opened, read to its end,
// and each failure told on standard error naming the file.

#include "link/capture/capture_kind.h"
#include "link/capture/capture_reader.h"

#include <functional>
#include <string>

namespace zt::ztlog {

// Hands every record of the capture to `take`, which answers false to stop the read (having
// told why, or leaving it to its caller). False after telling standard error that the capture
// cannot be opened or read, or holds nothing the monitor reads.
bool readCaptureRecords(CaptureReader& reader, const std::string& file, CaptureKind kind,
                        const std::function<bool(const CapturedRecord&)>& take);

} // namespace zt::ztlog
