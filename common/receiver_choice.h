#pragma once

// Which receiver the link talks to: the native receiver's binary protocol on the serial port
// (the default), NMEA 0183 on the same port, or a gpsd on the network.

#include <cstdint>
#include <string>

namespace zt {

enum class ReceiverKind { native, nmea, gpsd };

constexpr const char* GPSD_DEFAULT_HOST = "localhost";
constexpr std::uint16_t GPSD_DEFAULT_PORT = 2947;

struct ReceiverChoice {
    ReceiverKind kind = ReceiverKind::native;
    std::string host = GPSD_DEFAULT_HOST; // gpsd's host and port
    std::uint16_t port = GPSD_DEFAULT_PORT;

    bool operator==(const ReceiverChoice&) const = default;
};

} // namespace zt
