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

// The receiver of this run: ZT_RECEIVER's choice when the variable is set (`environment`, the
// variable's value or null), else the configured one. Empty when the variable holds no choice.
std::optional<ReceiverChoice> effectiveReceiver(const ReceiverChoice& configured,
                                                const char* environment);

constexpr const char* RECEIVER_VARIABLE = "ZT_RECEIVER";

} // namespace zt
