#pragma once

#include "common/config_settings.h"

#include <memory>
#include <string>
#include <vector>

namespace zt {

class Dialog;
class Widgets;

// The control indices of the Serial Interface dialog: what its run answers.
enum SerialDialogControl {
    SERIAL_BAUD = 0,
    SERIAL_STOP_BITS = 1,
    SERIAL_PARITY = 2,
    SERIAL_PORT = 3,
    SERIAL_OKAY = 4,
    SERIAL_CANCEL = 5,
};

// The list positions the four choices start at for a port record.
struct SerialChoices {
    int baud = 0;
    int stopBits = 0;
    int parity = 0;
    int port = 0;
};

// The baud rates the dialog offers for `port`, fastest first, each right-aligned in five
// characters: the fixed list, with the configured rate in its place among them when the list
// lacks it, so that the dialog shows the rate in force and Okay keeps it (a rate the port then
// refuses is told when the link opens it, as one typed into ZT.INI is).
std::vector<std::string> baudChoicesFor(const PortSettings& port);

// Where each choice stands for `port`: the baud rate in baudChoicesFor's list, the stop bits and
// the port clamped into their lists, the parity by its letter in either case (anything but E or
// O counts as none).
SerialChoices serialChoicesFor(const PortSettings& port);

// The "Serial Interface" dialog: the receiver port's baud rate, stop bits, parity and COM
// port picked from fixed lists. Okay stores them through setPortSettings; the link uses them
// the next time it opens the port. Any other ending changes nothing. The data bits, the
// port's name and whether the port is enabled are not offered and stay as they are.
class SerialDialog {
  public:
    SerialDialog(Widgets& widgets, ConfigSettings& config);
    ~SerialDialog();
    SerialDialog(const SerialDialog&) = delete;
    SerialDialog& operator=(const SerialDialog&) = delete;

    // The Serial I/F... command; answers 1.
    int serialCommand();

    // The text a choice shows (SERIAL_BAUD to SERIAL_PORT); empty before the first opening.
    std::string shownChoice(int control) const;

  private:
    Widgets& widgets_;
    ConfigSettings& config_;
    // Built at the first call, its lists attached then, and kept for the run.
    std::unique_ptr<Dialog> dialog_;
};

} // namespace zt
