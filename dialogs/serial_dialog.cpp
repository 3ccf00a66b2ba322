/*
 * Lets the user set the receiver's serial port, or hands over to gpsd's own dialog when the
 * receiver is of that kind. Each opening builds the baud and port lists from the stored settings
 * and the devices found, turns the settings into list positions, runs the dialog, and on Okay
 * turns the positions back into settings. The lists made before the run must therefore stay
 * unchanged until the choices are read. The dialog itself is built once and kept, so whatever can
 * differ between openings is set again each time.
 */
#include "dialogs/serial_dialog.h"

#include "dialogs/dialog_input_options.h"
#include "dialogs/gpsd_dialog.h"
#include "platform/serial/serial_devices.h"
#include "platform/toolkit/widgets/dialog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace zt {
namespace {

// Taller than the four fixed lists need: the port has a row of its own, wide enough for a
// device's path.
constexpr int DIALOG_WIDTH = 366, DIALOG_HEIGHT = 268;
// The characters the port's value box shows.
constexpr std::size_t PORT_SHOWN_MAX = 24;

// Rates are padded to five characters because baudChoicesFor finds the configured one by comparing
// text, and they run from fastest to slowest because it inserts a missing one by that order.
const std::vector<std::string> BAUD_RATES = {"76800", "38400", "19200", " 9600",
                                             " 4800", " 2400", " 1200", "  600"};
const std::vector<std::string> STOP_BITS = {"1", "2"};
// The order matches the positions serialChoicesFor gives for none, odd and even, and the first
// letter of each text is what Okay stores as the parity.
const std::vector<std::string> PARITIES = {"NONE", "ODD ", "EVEN"};
// A position here is the stored portIndex, 0 for COM1 to 3 for COM4; device paths follow from
// position 4 on.
const std::vector<std::string> COM_PORTS = {"COM1", "COM2", "COM3", "COM4"};
// What speaks on the port: the native receiver's binary protocol or NMEA 0183.
const std::vector<std::string> LINE_RECEIVERS = {"Native", "NMEA"};
constexpr int LINE_NMEA = 1;

// The order must follow SerialDialogControl, whose values index this list. That is why Receiver
// stands last, after the buttons, though it is drawn above them.
std::vector<DialogControl> serialControls() {
    return {
        spinChoice(rectSet(57, 60, 158, 79), rectSet(82, 60, 133, 79), 6, "Baud Rate", 'B'),
        spinChoice(rectSet(57, 121, 142, 140), rectSet(82, 121, 117, 140), 4, "Stop Bits", 'S'),
        spinChoice(rectSet(207, 60, 302, 78), rectSet(233, 60, 276, 78), 5, "Parity", 'r'),
        spinChoice(rectSet(57, 182, 309, 201), rectSet(82, 182, 284, 201),
                   static_cast<int>(PORT_SHOWN_MAX), "Port", 'P'),
        pushButton(rectSet(107, 226, 162, 248), "Okay", 'O'),
        pushButton(rectSet(197, 226, 264, 248), "Cancel", 'C'),
        spinChoice(rectSet(199, 121, 312, 140), rectSet(224, 121, 287, 140), 7, "Receiver", 'v'),
    };
}

long rateOf(const std::string& text) {
    // strtol skips the leading blanks of the padded texts, so " 9600" gives 9600.
    return std::strtol(text.c_str(), nullptr, 10);
}

} // namespace

std::string shownPortName(const std::string& name) {
    if (name.size() <= PORT_SHOWN_MAX)
        return name;
    // A by-id name says what the device is after its folder; a long one keeps its start (the
    // maker) and its end (the interface) around two dots.
    static const std::string BY_ID = "/dev/serial/by-id/";
    const std::string shown =
        name.compare(0, BY_ID.size(), BY_ID) == 0 ? name.substr(BY_ID.size()) : name;
    if (shown.size() <= PORT_SHOWN_MAX)
        return shown;
    // With 24 characters shown, the two dots leave 22: the tail takes 22 / 3 = 7 and the start the
    // other 15, so the result fills the box exactly.
    const std::size_t tail = (PORT_SHOWN_MAX - 2) / 3;
    return shown.substr(0, PORT_SHOWN_MAX - 2 - tail) + ".." + shown.substr(shown.size() - tail);
}

std::vector<std::string> portChoicesFor(const PortSettings& port,
                                        const std::vector<std::string>& devices) {
    std::vector<std::string> ports = COM_PORTS;
    ports.insert(ports.end(), devices.begin(), devices.end());
    // A configured device that is unplugged is in neither list and is added last; one already
    // listed is not added twice.
    if (!port.devicePath.empty() &&
        std::find(ports.begin(), ports.end(), port.devicePath) == ports.end())
        ports.push_back(port.devicePath);
    return ports;
}

std::vector<std::string> baudChoicesFor(const PortSettings& port) {
    char configured[32];
    std::snprintf(configured, sizeof configured, "%5ld", static_cast<long>(port.baud));
    std::vector<std::string> rates = BAUD_RATES;
    if (std::find(rates.begin(), rates.end(), configured) == rates.end()) {
        // The new rate goes before the first slower one: 14400 lands between 19200 and 9600. With
        // 300 nothing is slower, so it is appended at the end, and 115200 comes first.
        const auto slower = std::find_if(rates.begin(), rates.end(), [&](const std::string& r) {
            return rateOf(r) < port.baud;
        });
        rates.insert(slower, configured);
    }
    return rates;
}

SerialChoices serialChoicesFor(const PortSettings& port, const std::vector<std::string>& ports) {
    SerialChoices choices;
    const std::vector<std::string> rates = baudChoicesFor(port);
    char baud[32];
    std::snprintf(baud, sizeof baud, "%5ld", static_cast<long>(port.baud));
    // The search always succeeds, since baudChoicesFor puts the configured rate in the list in
    // this same format.
    choices.baud = static_cast<int>(std::find(rates.begin(), rates.end(), baud) - rates.begin());
    choices.stopBits = std::clamp(port.stopBits - 1, 0, 1);
    const auto device = std::find(ports.begin(), ports.end(), port.devicePath);
    // A device path that is set and listed wins over the COM index. An index outside 0 to 3 is
    // clamped, so the position is valid either way.
    choices.port = !port.devicePath.empty() && device != ports.end()
                       ? static_cast<int>(device - ports.begin())
                       : std::clamp<int>(port.portIndex, 0, 3);
    const int letter = std::toupper(static_cast<unsigned char>(port.parity));
    choices.parity = letter == 'E' ? 2 : letter == 'O' ? 1 : 0;
    return choices;
}

SerialDialog::SerialDialog(Widgets& widgets, ConfigSettings& config, std::string devFolder)
    : widgets_(widgets), config_(config), devFolder_(std::move(devFolder)),
      gpsd_(std::make_unique<GpsdDialog>(widgets, config)) {}

// Defined here, where Dialog and GpsdDialog are complete types; the header only declares them, and
// unique_ptr cannot delete an incomplete type.
SerialDialog::~SerialDialog() = default;

int SerialDialog::serialCommand() {
    (void)runDialog(PortEnabling::keep);
    return 1;
}

bool SerialDialog::runDialog(PortEnabling enabling) {
    // gpsd's receiver hangs on no port of this machine: its server is what there is to set.
    // Asked for at Go, the title says what is missing.
    const bool okay =
        config_.linkReceiver().kind == ReceiverKind::gpsd
            ? gpsd_->run()
            : runPortDialog(enabling == PortEnabling::enable ? "Choose the Receiver's Port"
                                                             : "Serial Interface");
    if (okay && enabling == PortEnabling::enable) {
        // Read afresh because the dialog has just stored its choices; a copy taken before the run
        // would put the old ones back.
        PortSettings port = config_.getPortSettings();
        port.portEnabled = true;
        config_.setPortSettings(port);
    }
    return okay;
}

bool SerialDialog::runPortDialog(const std::string& title) {
    if (!dialog_) {
        dialog_ = std::make_unique<Dialog>(widgets_, title, DIALOG_WIDTH, DIALOG_HEIGHT,
                                           serialControls());
        dialog_->setChoices(SERIAL_STOP_BITS, STOP_BITS);
        dialog_->setChoices(SERIAL_PARITY, PARITIES);
        dialog_->setChoices(SERIAL_RECEIVER, LINE_RECEIVERS);
    }
    Dialog& dialog = *dialog_;
    // Set at each opening, since a kept dialog would otherwise show the title it was built with.
    dialog.setTitle(title);
    PortSettings port = config_.getPortSettings();
    const std::vector<std::string> rates = baudChoicesFor(port);
    // The devices present now: a receiver may have been plugged in since the last opening.
    const std::vector<std::string> ports = portChoicesFor(port, listSerialDevices(devFolder_));
    // Runs parallel to ports, one shortened name for each entry, so the position chosen in the box
    // also finds the full path.
    std::vector<std::string> shownPorts;
    for (const std::string& name : ports)
        shownPorts.push_back(shownPortName(name));
    const SerialChoices choices = serialChoicesFor(port, ports);
    dialog.setChoices(SERIAL_BAUD, rates);
    dialog.setChoices(SERIAL_PORT, shownPorts);
    dialog.setChoiceIndex(SERIAL_BAUD, choices.baud);
    dialog.setChoiceIndex(SERIAL_STOP_BITS, choices.stopBits);
    dialog.setChoiceIndex(SERIAL_PARITY, choices.parity);
    dialog.setChoiceIndex(SERIAL_PORT, choices.port);
    dialog.setChoiceIndex(SERIAL_RECEIVER,
                          config_.linkReceiver().kind == ReceiverKind::nmea ? LINE_NMEA : 0);

    EnterChoosesOkay input(widgets_);
    dialog.open();
    const bool okay = dialog.run() == SERIAL_OKAY;
    if (okay) {
        // A fresh copy, so that only the choices change whatever else moved meanwhile.
        port = config_.getPortSettings();
        port.baud = static_cast<std::int32_t>(rateOf(rates[dialog.choiceIndex(SERIAL_BAUD)]));
        port.stopBits = static_cast<std::int16_t>(dialog.choiceIndex(SERIAL_STOP_BITS) + 1);
        port.parity = PARITIES[dialog.choiceIndex(SERIAL_PARITY)][0];
        const int chosen = dialog.choiceIndex(SERIAL_PORT);
        // Choosing a COM port must clear the path, or serialChoicesFor would prefer the old device
        // at the next opening. Choosing a device leaves portIndex as it was.
        if (chosen < static_cast<int>(COM_PORTS.size())) {
            port.portIndex = static_cast<std::int16_t>(chosen);
            port.devicePath.clear();
        } else {
            port.devicePath = ports[static_cast<std::size_t>(chosen)];
        }
        config_.setPortSettings(port);
        chooseLineReceiver(dialog.choiceIndex(SERIAL_RECEIVER) == LINE_NMEA ? ReceiverKind::nmea
                                                                            : ReceiverKind::native);
    }
    dialog.close();
    return okay;
}

void SerialDialog::chooseLineReceiver(ReceiverKind kind) {
    if (kind == config_.linkReceiver().kind)
        return; // a receiver ZT_RECEIVER chose for the run stays so
    // Starts from the receiver in force so that only its kind changes.
    ReceiverChoice receiver = config_.linkReceiver();
    receiver.kind = kind;
    config_.setReceiver(receiver);
    config_.setReceiverOverride(std::nullopt);
}

std::string SerialDialog::shownChoice(int control) const {
    if (!dialog_)
        return {};
    const DialogControl& c = dialog_->control(control);
    // A position outside the list throws from at() instead of reading past the end; a negative one
    // becomes a huge index and throws as well.
    return c.choices.at(static_cast<std::size_t>(c.choice));
}

} // namespace zt
