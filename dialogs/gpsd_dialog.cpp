/*
 * Asks for the host and port of a gpsd server and stores them as the receiver. The dialog is built
 * on the first run and kept for later ones, with its fields bound to two member strings that are
 * filled from the settings before it opens. Each Okay passes the typed texts through one check,
 * and the settings change only after a server has passed it and the dialog is closed.
 */
#include "dialogs/gpsd_dialog.h"

#include "dialogs/dialog_input_options.h"
#include "platform/toolkit/widgets/dialog.h"
#include "platform/toolkit/widgets/message_box.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace zt {
namespace {

constexpr int DIALOG_WIDTH = 366, DIALOG_HEIGHT = 216;
constexpr int HOST_MAX = 60;
constexpr int PORT_MAX = 5;

std::vector<DialogControl> gpsdControls(std::string& host, std::string& port) {
    // The order must follow GpsdDialogControl, since run compares and reads controls by those
    // indices.
    return {
        textField(rectSet(82, 62, 330, 78), HOST_MAX, &host, "Host"),
        textField(rectSet(82, 112, 138, 128), PORT_MAX, &port, "Port"),
        pushButton(rectSet(107, 174, 162, 196), "Okay", 'O'),
        pushButton(rectSet(197, 174, 264, 196), "Cancel", 'C'),
    };
}

// A character the Receiver line keeps within its host: no blank, comment mark, field comma
// or bracket, nothing unprintable.
bool hostCharacter(char c) {
    // std::isgraph is undefined for a negative char. Colons pass, so ::1 is accepted.
    const unsigned char u = static_cast<unsigned char>(c);
    return std::isgraph(u) && c != '!' && c != ',' && c != '[' && c != ']';
}

} // namespace

std::optional<ReceiverChoice> gpsdServerFrom(std::string_view host, std::string_view port) {
    unsigned number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // The end test refuses trailing text such as 2947x. The range is tested on the wide number,
    // because 65536 would become 0 in the 16-bit port.
    if (host.empty() || !std::all_of(host.begin(), host.end(), hostCharacter) || port.empty() ||
        error != std::errc{} || end != port.data() + port.size() || number < 1 || number > 65535)
        return std::nullopt;
    ReceiverChoice server;
    server.kind = ReceiverKind::gpsd;
    server.host = std::string(host);
    server.port = static_cast<std::uint16_t>(number);
    return server;
}

GpsdDialog::GpsdDialog(Widgets& widgets, ConfigSettings& config)
    : widgets_(widgets), config_(config) {}

GpsdDialog::~GpsdDialog() = default;

bool GpsdDialog::run() {
    if (!dialog_)
        dialog_ = std::make_unique<Dialog>(widgets_, "gpsd Server", DIALOG_WIDTH, DIALOG_HEIGHT,
                                           gpsdControls(host_, port_));
    Dialog& dialog = *dialog_;
    const ReceiverChoice& receiver = config_.linkReceiver();
    // Refilled on each run, so that text typed before an earlier Cancel does not come back.
    host_ = receiver.host;
    port_ = std::to_string(receiver.port);

    EnterChoosesOkay input(widgets_);
    dialog.open();
    std::optional<ReceiverChoice> server;
    while (dialog.run() == GPSD_OKAY) {
        // A refused entry leaves this empty again, so Cancel after an error message stores
        // nothing.
        server = gpsdServerFrom(dialog.fieldText(GPSD_HOST), dialog.fieldText(GPSD_PORT));
        if (server)
            break;
        messageBox(widgets_, "ERROR",
                   "Not a gpsd server: " + dialog.fieldText(GPSD_HOST) + " port " +
                       dialog.fieldText(GPSD_PORT) + "\nThe port is a number from 1 to 65535.");
    }
    dialog.close();
    if (!server)
        return false;
    config_.setReceiver(*server);
    // The override is emptied as well, so that the server just stored is the one in force.
    config_.setReceiverOverride(std::nullopt);
    return true;
}

} // namespace zt
