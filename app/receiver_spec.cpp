/*
 * Converts a receiver choice from its configuration text and back. Parsing fills a new
 * ReceiverChoice, and whatever the text does not give keeps its initial value; the reverse
 * direction shortens the default gpsd host and port to the bare word.
 */
#include "app/receiver_spec.h"

#include "app/config_values.h"

#include <charconv>

namespace zt {
namespace {

// HOST:PORT, the port 1-65535.
bool parseHostAndPort(std::string_view text, ReceiverChoice& choice) {
    std::string_view host;
    std::string_view port;
    // The bracketed form lets the host contain colons: [::1]:2947 gives host ::1 and port 2947.
    if (!text.empty() && text[0] == '[') {
        const std::size_t close = text.find(']');
        if (close == std::string_view::npos || close + 1 >= text.size() || text[close + 1] != ':')
            return false;
        host = text.substr(1, close - 1);
        port = text.substr(close + 2);
    } else {
        const std::size_t colon = text.rfind(':');
        if (colon == std::string_view::npos)
            return false;
        host = text.substr(0, colon);
        port = text.substr(colon + 1);
        if (host.find(':') != std::string_view::npos)
            return false; // an IPv6 address needs its brackets
    }
    unsigned number = 0;
    const auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    // from_chars stops at the first character that is no digit, so the end test is what rejects
    // "2947x"; a number too large for unsigned comes back as an error. The range test keeps the
    // 16-bit cast below lossless.
    if (host.empty() || port.empty() || error != std::errc{} || end != port.data() + port.size() ||
        number < 1 || number > 65535)
        return false;
    choice.host = std::string(host);
    choice.port = static_cast<std::uint16_t>(number);
    return true;
}

} // namespace

std::optional<ReceiverChoice> parseReceiverChoice(std::string_view text) {
    ReceiverChoice choice;
    if (equalsIgnoringCase(text, "NATIVE"))
        return choice;
    if (equalsIgnoringCase(text, "NMEA")) {
        choice.kind = ReceiverKind::nmea;
        return choice;
    }
    const std::size_t comma = text.find(',');
    // Without a comma, npos makes substr take the whole text. "GPSD," with nothing after it is
    // refused, since the empty rest has no colon.
    if (!equalsIgnoringCase(text.substr(0, comma), "GPSD"))
        return std::nullopt;
    choice.kind = ReceiverKind::gpsd;
    if (comma != std::string_view::npos && !parseHostAndPort(text.substr(comma + 1), choice))
        return std::nullopt;
    return choice;
}

std::string receiverChoiceText(const ReceiverChoice& choice) {
    switch (choice.kind) {
    case ReceiverKind::native:
        return "NATIVE";
    case ReceiverKind::nmea:
        return "NMEA";
    case ReceiverKind::gpsd:
        break;
    }
    if (choice.host == GPSD_DEFAULT_HOST && choice.port == GPSD_DEFAULT_PORT)
        return "GPSD";
    // A host with a colon needs its brackets back, or parseHostAndPort would refuse the text.
    const bool bracketed = choice.host.find(':') != std::string::npos;
    return "GPSD," + (bracketed ? "[" + choice.host + "]" : choice.host) + ":" +
           std::to_string(choice.port);
}

} // namespace zt
