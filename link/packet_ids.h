#pragma once

// The receiver protocol's vocabulary: the packet ids the program sends and accepts, and the
// command words it sends in them. The link, the replay, the log tools and the simulator all
// speak in these names, so that an id means the same thing wherever it is read or written.

#include "common/packet_records.h"

#include <cstdint>

namespace zt {

enum class PacketId : std::uint8_t {
    ack = 6,            // acknowledgement: sent for every accepted packet, ignored on receipt
    undecoded9 = 9,     // not decoded: acknowledged and always logged
    command = 10,       // a request to the receiver, its CommandWord in the data
    dateTime = 14,      // date and time
    position = 17,      // latitude and longitude in radians
    nak = 21,           // negative acknowledgement: ignored on receipt
    channelStatus = 26, // the eight receiver channels; each one starts a request cycle
    stream = 28,        // starts or stops the receiver's stream, its StreamWord in the data
    undecoded32 = 32,   // not decoded: acknowledged and always logged
    // The details of the position record after it, from a receiver other than the native
    // one (which never sends this id): logged with its position, never shown on its own.
    fixDetails = FIX_DETAILS_ID,
};

// The 16-bit words a command packet carries.
enum class CommandWord : std::uint16_t {
    askPosition = 2,
    askDateTime = 5,
};

// The 16-bit words a stream packet carries.
enum class StreamWord : std::uint16_t {
    stop = 0,
    start = 0x0080,
};

// The id as it stands in a frame.
constexpr std::uint8_t idByte(PacketId id) {
    return static_cast<std::uint8_t>(id);
}

// Frames carry their id as a plain byte; this lets a byte be compared with a name directly.
constexpr bool operator==(std::uint8_t byte, PacketId id) {
    return byte == idByte(id);
}

// The packets the windows show: the ones with a decoder. The others (acknowledgements and the
// undecoded ones) are read, counted as records and logged as the link says, but never shown.
constexpr bool isShownPacket(std::uint8_t id) {
    return id == PacketId::dateTime || id == PacketId::position || id == PacketId::channelStatus;
}

} // namespace zt
