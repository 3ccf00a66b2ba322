#pragma once

// gpsd's protocol: its TPV and SKY reports read into fixes, handed on as values, and its DEVICE
// reports saying when it has lost its receiver. Its connection hands it one whole report (a
// line of JSON) at a time, as it measures each against its limit; the reports are kept as they
// came beside the log.

#include "link/fix_values.h"
#include "link/gpsd/gpsd_devices.h"
#include "link/gpsd/gpsd_reports.h"
#include "link/protocol_reader.h"

#include <utility>

namespace zt {

class GpsdReportReader final : public ProtocolReader {
  public:
    explicit GpsdReportReader(Deliver deliver) : fixes_(std::move(deliver)) {}

    // The devices gpsd serves are learnt afresh from each connection's reports.
    void reset() override { devices_.reset(); }
    void feed(std::span<const std::uint8_t> report, std::int64_t nowMs) override;
    std::string absence() const override;
    LinkRules rules() const override { return {.live = true, .rawInput = RawInput::gpsdReports}; }

  private:
    FixValues fixes_;
    GpsdReports reports_{fixes_};
    GpsdDevices devices_;
};

} // namespace zt
