#pragma once

// gpsd's protocol: its TPV and SKY reports read into fixes, handed on as values, and its DEVICE
// reports saying when it has lost its receiver. Its connection hands it one whole report (a
// line of JSON) at a time, as it measures each against its limit; the reports are kept as they
// came beside the log. The reports of one fix are merged by the times they came at, the fix
// handed on once the window for them has passed, whether more reports come or the line is
// quiet.

#include "link/fix_values.h"
#include "link/gpsd/gpsd_devices.h"
#include "link/gpsd/gpsd_reports.h"
#include "link/protocol_reader.h"

#include <utility>

namespace zt {

class GpsdReportReader final : public ProtocolReader {
  public:
    explicit GpsdReportReader(Deliver deliver) : fixes_(std::move(deliver)) {}

    // The devices gpsd serves, and the fix whose reports are being merged, are learnt afresh
    // from each connection's reports.
    void reset() override {
        devices_.reset();
        reports_.reset();
    }
    void feed(std::span<const std::uint8_t> report, std::int64_t nowMs) override;
    std::optional<std::int64_t> quietDue() const override { return reports_.fixDue(); }
    void lineQuiet(std::int64_t nowMs) override { reports_.handOnDue(nowMs); }
    std::string absence() const override;
    LinkRules rules() const override { return {.live = true, .rawInput = RawInput::gpsdReports}; }

  private:
    FixValues fixes_;
    GpsdReports reports_{fixes_};
    GpsdDevices devices_;
};

} // namespace zt
