#pragma once

// What a protocol reader hands the link: one record, as an argument. The native receiver's
// packets (and a replayed log's records) come as their id and their log record's bytes, to be
// decoded by the dispatch; the fixes of the other receivers come decoded already, as values in
// degrees and metres, and are put into log records only by the log writer.

#include "common/packet_records.h"
#include "link/packet_ids.h"

#include <cstdint>
#include <functional>
#include <span>
#include <variant>

namespace zt {

// A packet as its log record holds it (plain, DLE first, the data from byte 3); id 0 for a
// record that counts but carries nothing to show.
struct NativePacket {
    std::uint8_t id = 0;
    std::span<const std::uint8_t> record;
    const std::uint8_t* data() const { return record.data() + 3; }
};

// A position with a valid fix, in degrees, with what the position packet cannot carry.
struct PositionFix {
    double lat = 0.0;
    double lon = 0.0;
    FixDetailsRecord details;
};

// The receiver says it has no fix.
struct FixLost {};

using ReceivedRecord =
    std::variant<NativePacket, DateTimeRecord, PositionFix, ChannelRecord, FixLost>;

// The id the record has in the log and among the dispatch's listeners.
constexpr std::uint8_t recordId(const ReceivedRecord& record) {
    struct Ids {
        std::uint8_t operator()(const NativePacket& packet) const { return packet.id; }
        std::uint8_t operator()(const DateTimeRecord&) const { return idByte(PacketId::dateTime); }
        std::uint8_t operator()(const PositionFix&) const { return idByte(PacketId::position); }
        std::uint8_t operator()(const ChannelRecord&) const {
            return idByte(PacketId::channelStatus);
        }
        std::uint8_t operator()(const FixLost&) const { return FIX_DETAILS_ID; }
    };
    return std::visit(Ids{}, record);
}

// Where a reader hands each record it has taken in, in the order received.
using Deliver = std::function<void(const ReceivedRecord& record)>;

} // namespace zt
