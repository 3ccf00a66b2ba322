/*
 * Lets the user pick the port's line parameters from spin lists and writes them back to the
 * configuration. A command reads the current record, turns it into list positions, runs the
 * dialog, and on Okay turns the positions back into values. The dialog object outlives the
 * command, but the baud list and the four positions are set again at each call.
 */
#include "dialogs/serial_dialog.h"

#include "dialogs/dialog_input_options.h"
#include "platform/toolkit/widgets/dialog.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

namespace zt {
namespace {

constexpr int DIALOG_WIDTH = 366, DIALOG_HEIGHT = 216;

// Rates are padded to five characters because baudChoicesFor compares them as text with a "%5ld"
// rendering; an unpadded "9600" would not match and would be listed twice.
const std::vector<std::string> BAUD_RATES = {"76800", "38400", "19200", " 9600",
                                             " 4800", " 2400", " 1200", "  600"};
const std::vector<std::string> STOP_BITS = {"1", "2"};
const std::vector<std::string> PARITIES = {"NONE", "ODD ", "EVEN"};
const std::vector<std::string> PORTS = {"COM1", "COM2", "COM3", "COM4"};

// The order must follow SerialDialogControl, whose values index these controls.
std::vector<DialogControl> serialControls() {
    return {
        spinChoice(rectSet(57, 60, 158, 79), rectSet(82, 60, 133, 79), 6, "Baud Rate", 'B'),
        spinChoice(rectSet(57, 121, 142, 140), rectSet(82, 121, 117, 140), 4, "Stop Bits", 'S'),
        spinChoice(rectSet(207, 60, 302, 78), rectSet(233, 60, 276, 78), 5, "Parity", 'r'),
        spinChoice(rectSet(209, 121, 302, 140), rectSet(234, 121, 277, 140), 5, "Port", 'P'),
        pushButton(rectSet(107, 174, 162, 196), "Okay", 'O'),
        pushButton(rectSet(197, 174, 264, 196), "Cancel", 'C'),
    };
}

// Leading blanks are skipped by strtol, so " 9600" gives 9600.
long rateOf(const std::string& text) {
    return std::strtol(text.c_str(), nullptr, 10);
}

} // namespace

std::vector<std::string> baudChoicesFor(const PortSettings& port) {
    char configured[32];
    std::snprintf(configured, sizeof configured, "%5ld", static_cast<long>(port.baud));
    std::vector<std::string> rates = BAUD_RATES;
    if (std::find(rates.begin(), rates.end(), configured) == rates.end()) {
        // The list runs downwards, so inserting before the first slower rate keeps the order:
        // 57600 goes between 76800 and 38400. For 300 nothing is slower, and it goes at the end.
        const auto slower = std::find_if(rates.begin(), rates.end(), [&](const std::string& r) {
            return rateOf(r) < port.baud;
        });
        rates.insert(slower, configured);
    }
    return rates;
}

SerialChoices serialChoicesFor(const PortSettings& port) {
    SerialChoices choices;
    const std::vector<std::string> rates = baudChoicesFor(port);
    char baud[32];
    // The same format as in baudChoicesFor, which has added the rate if it was absent, so the
    // search finds an entry and the index stays inside the list.
    std::snprintf(baud, sizeof baud, "%5ld", static_cast<long>(port.baud));
    choices.baud = static_cast<int>(std::find(rates.begin(), rates.end(), baud) - rates.begin());
    choices.stopBits = std::clamp(port.stopBits - 1, 0, 1);
    choices.port = std::clamp<int>(port.portIndex, 0, 3);
    const int letter = std::toupper(static_cast<unsigned char>(port.parity));
    choices.parity = letter == 'E' ? 2 : letter == 'O' ? 1 : 0;
    return choices;
}

SerialDialog::SerialDialog(Widgets& widgets, ConfigSettings& config)
    : widgets_(widgets), config_(config) {}

// Defined here, where Dialog is a complete type; the header only declares it, and unique_ptr needs
// the full type to delete it.
SerialDialog::~SerialDialog() = default;

int SerialDialog::serialCommand() {
    if (!dialog_) {
        dialog_ = std::make_unique<Dialog>(widgets_, "Serial Interface", DIALOG_WIDTH,
                                           DIALOG_HEIGHT, serialControls());
        dialog_->setChoices(SERIAL_STOP_BITS, STOP_BITS);
        dialog_->setChoices(SERIAL_PARITY, PARITIES);
        dialog_->setChoices(SERIAL_PORT, PORTS);
    }
    Dialog& dialog = *dialog_;
    PortSettings port = config_.getPortSettings();
    const std::vector<std::string> rates = baudChoicesFor(port);
    const SerialChoices choices = serialChoicesFor(port);
    // The list depends on the configured rate, so it is replaced before its position is set.
    dialog.setChoices(SERIAL_BAUD, rates);
    dialog.setChoiceIndex(SERIAL_BAUD, choices.baud);
    dialog.setChoiceIndex(SERIAL_STOP_BITS, choices.stopBits);
    dialog.setChoiceIndex(SERIAL_PARITY, choices.parity);
    dialog.setChoiceIndex(SERIAL_PORT, choices.port);

    EnterChoosesOkay input(widgets_);
    dialog.open();
    if (dialog.run() == SERIAL_OKAY) {
        // A fresh copy, so that only the four choices change whatever else moved meanwhile.
        port = config_.getPortSettings();
        // The position refers to the list built before the dialog opened, so that same copy is
        // used to read it; a list rebuilt from the fresh record could be shifted by one entry.
        port.baud = static_cast<std::int32_t>(rateOf(rates[dialog.choiceIndex(SERIAL_BAUD)]));
        port.stopBits = static_cast<std::int16_t>(dialog.choiceIndex(SERIAL_STOP_BITS) + 1);
        // The first letter of the entry is what is stored: N, O or E.
        port.parity = PARITIES[dialog.choiceIndex(SERIAL_PARITY)][0];
        port.portIndex = static_cast<std::int16_t>(dialog.choiceIndex(SERIAL_PORT));
        config_.setPortSettings(port);
    }
    dialog.close();
    return 1;
}

std::string SerialDialog::shownChoice(int control) const {
    if (!dialog_)
        return {};
    const DialogControl& c = dialog_->control(control);
    return c.choices.at(static_cast<std::size_t>(c.choice));
}

} // namespace zt
