#pragma once

// A gpsd on the network as the link's byte source: connects, asks for the watch, and hands on
// each report it sends (one line of JSON) for gpsd's report reader to read. Nothing is sent to
// gpsd but the watch itself. The reports are also kept as they came (one JSON line each) where
// the link says.

#include "common/receiver_choice.h"
#include "link/gpsd/gpsd_connection.h"
#include "link/live_source.h"
#include "link/log_file.h"

#include <string>

namespace zt {

class GpsdSource final : public LiveSource {
  public:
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
    std::string where() const override;
    std::string absence() const override;

    // Each report whole, without its line end.
    SourcePass read(const TakeBytes& take) override;
    // How many reports too long to take were skipped since the last call.
    int takeSkippedReports() { return connection_.takeSkippedReports(); }

  private:
    std::string host_;
    std::uint16_t port_ = 0;
    LogWriter* raw_ = nullptr;
    GpsdConnection connection_;
    bool lost_ = false;
    bool everConnected_ = false; // since the link's open: a gpsd that went away, not one not there
    std::string failure_;        // why the last attempt to connect failed
};

} // namespace zt
