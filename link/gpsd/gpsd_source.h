#pragma once

// A gpsd on the network as the link's live source: its TPV and SKY reports become the records
// the native receiver's packets make, and its DEVICE reports say when it has lost its receiver.
// Nothing is sent to gpsd but the watch itself. The reports are also kept as they came (one
// JSON line each) where the link says.

#include "common/receiver_choice.h"
#include "link/fix_delivery.h"
#include "link/gpsd/gpsd_connection.h"
#include "link/gpsd/gpsd_devices.h"
#include "link/gpsd/gpsd_reports.h"
#include "link/live_source.h"
#include "link/log_file.h"
#include "platform/clock/clock.h"

#include <string>

namespace zt {

class GpsdSource final : public LiveSource {
  public:
    // The clock times the reports' arrival, by which those of one fix are merged.
    explicit GpsdSource(const Clock& clock) : clock_(clock) {}

    // Chosen before the link's open, which starts the looking for gpsd afresh.
    void setServer(const ReceiverChoice& receiver) {
        host_ = receiver.host;
        port_ = receiver.port;
        everConnected_ = false;
        failure_.clear();
    }
    void keepRawInput(LogWriter* raw) { raw_ = raw; }

    // A gpsd that is not there is told by its absence, whatever the report says. The connect
    // goes on in the polls; one that fails there makes the source lost, to be opened again.
    [[nodiscard]] bool open(const PortSettings& port, OpenReport report) override;
    void close() override;
    // A gpsd that went away stays open, lost, until the link closes it.
    bool isOpen() const override { return connection_.isOpen() || lost_; }
    bool lost() const override { return lost_; }
    int descriptor() const override { return connection_.descriptor(); }
    // When the fix whose reports are being merged is to be shown.
    std::optional<std::int64_t> quietDue() const override { return reports_.fixDue(); }
    std::string where() const override;
    std::string absence() const override;

    SourcePass poll(RxFrame& rxFrame, const Deliver& deliver) override;
    SourceRules rules() const override { return {.acknowledges = false, .live = true}; }
    // How many reports too long to take were skipped since the last call.
    int takeSkippedReports() { return connection_.takeSkippedReports(); }

  private:
    const Clock& clock_;
    std::string host_;
    std::uint16_t port_ = 0;
    LogWriter* raw_ = nullptr;
    GpsdConnection connection_;
    FixDelivery delivery_;
    GpsdReports reports_{delivery_.sink()};
    GpsdDevices devices_;
    bool lost_ = false;
    bool everConnected_ = false; // since the link's open: a gpsd that went away, not one not there
    std::string failure_;        // why the last attempt to connect failed
};

} // namespace zt
