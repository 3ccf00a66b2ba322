#pragma once

#include "common/config_settings.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace zt {

class Dialog;
class Widgets;

// The control indices of the gpsd Server dialog: what its run answers.
enum GpsdDialogControl {
    GPSD_HOST = 0,
    GPSD_PORT = 1,
    GPSD_OKAY = 2,
    GPSD_CANCEL = 3,
};

// gpsd's server as typed: a host name or address (an IPv6 address without brackets) and a TCP
// port 1-65535. Empty when either would not read back from the Receiver line Save writes.
std::optional<ReceiverChoice> gpsdServerFrom(std::string_view host, std::string_view port);

// The gpsd Server dialog, which the Serial I/F... command shows for a gpsd receiver: the
// host and port of the gpsd to connect to. Okay with a server that is not one says so and
// goes on with the dialog; Okay stores the server as the receiver in force (the one Save
// writes), Cancel changes nothing.
class GpsdDialog {
  public:
    GpsdDialog(Widgets& widgets, ConfigSettings& config);
    ~GpsdDialog();
    GpsdDialog(const GpsdDialog&) = delete;
    GpsdDialog& operator=(const GpsdDialog&) = delete;

    // Answers whether it ended with Okay.
    [[nodiscard]] bool run();

  private:
    Widgets& widgets_;
    ConfigSettings& config_;
    std::string host_;
    std::string port_;
    std::unique_ptr<Dialog> dialog_;
};

} // namespace zt
