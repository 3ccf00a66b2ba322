#include "link/gpsd/gpsd_report_reader.h"

#include <string_view>

namespace zt {

void GpsdReportReader::feed(std::span<const std::uint8_t> report, std::int64_t nowMs) {
    const std::string_view json(reinterpret_cast<const char*>(report.data()), report.size());
    // A gpsd busy with other reports never leaves the line quiet: a fix whose window has
    // passed is handed on before the next report is read.
    reports_.handOnDue(nowMs);
    reports_.takeReport(json, nowMs);
    devices_.takeReport(json);
}

std::string GpsdReportReader::absence() const {
    if (const std::string device = devices_.lost(); !device.empty())
        return "gpsd lost its receiver (" + device + ").\nIts fixes go on once gpsd has it back.";
    return {};
}

} // namespace zt
