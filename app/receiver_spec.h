#pragma once

// The Receiver line of ZT.INI, and the environment variable ZT_RECEIVER that overrides it for
// one run.

#include "common/receiver_choice.h"

#include <optional>
#include <string>
#include <string_view>

namespace zt {

// NATIVE, NMEA, GPSD or GPSD,HOST:PORT, the words in any letter case (a host in brackets for an
// IPv6 address: GPSD,[::1]:2947). Empty for anything else.
std::optional<ReceiverChoice> parseReceiverChoice(std::string_view text);

// The value of the Receiver line for a choice: NMEA, GPSD, GPSD,HOST:PORT (NATIVE for the
// default, which Save leaves unwritten).
std::string receiverChoiceText(const ReceiverChoice& choice);

// The environment variable that chooses the receiver for one run, in the Receiver line's form.
constexpr const char* RECEIVER_VARIABLE = "ZT_RECEIVER";

} // namespace zt
