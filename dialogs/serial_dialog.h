#pragma once

#include "common/config_settings.h"

#include <memory>
#include <string>
#include <vector>

namespace zt {

class Dialog;
class GpsdDialog;
class Widgets;

// The control indices of the Serial Interface dialog: what its run answers.
enum SerialDialogControl {
    SERIAL_BAUD = 0,
    SERIAL_STOP_BITS = 1,
    SERIAL_PARITY = 2,
    SERIAL_PORT = 3,
    SERIAL_OKAY = 4,
    SERIAL_CANCEL = 5,
    SERIAL_RECEIVER = 6,
};

// The list positions the four choices start at for a port record.
struct SerialChoices {
    int baud = 0;
    int stopBits = 0;
    int parity = 0;
    int port = 0;
};

// The ports the dialog offers for `port`: COM1 to COM4, then the devices present, then the
// device path `port` names when it is not among them, so that the port in force shows.
std::vector<std::string> portChoicesFor(const PortSettings& port,
                                        const std::vector<std::string>& devices);

// A port's name as its value box shows it: whole when it fits, a by-id name without its
// folder, a longer one with its middle left out.
std::string shownPortName(const std::string& name);

// The baud rates the dialog offers for `port`, fastest first, each right-aligned in five
// characters: the fixed list, with the configured rate in its place among them when the list
// lacks it, so that the dialog shows the rate in force and Okay keeps it (a rate the port then
// refuses is told when the link opens it, as one typed into ZT.INI is).
std::vector<std::string> baudChoicesFor(const PortSettings& port);

// Where each choice stands for `port`: the baud rate in baudChoicesFor's list, the stop bits
// clamped into their list, the port at its device path in `ports` (portChoicesFor's list) or
// else its COM index clamped to COM1..COM4, the parity by its letter in either case (anything
// but E or O counts as none).
SerialChoices serialChoicesFor(const PortSettings& port, const std::vector<std::string>& ports);

// Whether a port chosen with Okay is also the one the link goes live on.
enum class PortEnabling { keep, enable };

// The "Serial Interface" dialog: the receiver port's baud rate, stop bits and parity picked
// from fixed lists, its port among COM1 to COM4 and the serial devices present, and what
// speaks on it (the native receiver or NMEA 0183, the Options menu's kinds). Okay
// stores them through setPortSettings; the link uses them the next time it opens the port.
// Any other ending changes nothing. The data bits and whether the port is enabled are not
// offered and stay as they are. For a gpsd receiver it is gpsd's server that is set instead.
class SerialDialog {
  public:
    // The devices are looked for in `devFolder` (the system's /dev).
    SerialDialog(Widgets& widgets, ConfigSettings& config, std::string devFolder = "/dev");
    ~SerialDialog();
    SerialDialog(const SerialDialog&) = delete;
    SerialDialog& operator=(const SerialDialog&) = delete;

    // The Serial I/F... command; answers 1.
    int serialCommand();
    // Runs the dialog (gpsd's for a gpsd receiver); answers whether it ended with Okay. With
    // PortEnabling::enable, for a program that has no receiver yet, its title asks for the
    // receiver and Okay also enables the port.
    [[nodiscard]] bool runDialog(PortEnabling enabling);

    // The text a spin choice shows; empty before the first opening.
    std::string shownChoice(int control) const;

  private:
    bool runPortDialog(const std::string& title);
    // The kind Okay leaves in force, the one Save writes.
    void chooseLineReceiver(ReceiverKind kind);

    Widgets& widgets_;
    ConfigSettings& config_;
    std::string devFolder_;
    std::unique_ptr<GpsdDialog> gpsd_;
    // Built at the first call, its lists attached then, and kept for the run.
    std::unique_ptr<Dialog> dialog_;
};

} // namespace zt
