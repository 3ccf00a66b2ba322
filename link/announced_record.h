#pragma once

// What the packet dispatch tells the windows: the record a packet was decoded into, handed on
// as an argument, or the word that something the windows show besides the records has changed.

#include "common/fix_quality.h"
#include "common/gnss_sky.h"
#include "common/packet_records.h"
#include "link/packet_ids.h"

#include <cstdint>
#include <functional>
#include <variant>

namespace zt {

// A position as the windows and the plot take it: the record in degrees, whether its receiver
// gave its altitude (the native receiver's record holds none, and its 0.0 counts as given),
// and whether it is already no longer current.
struct AnnouncedPosition {
    PositionRecord record;
    bool altitudeGiven = true;
    bool lost = false;
};

// The last position stopped or started being current (the receiver said it has no fix, or
// none came for a while; the next position is current again).
struct FixStateChange {
    bool lost = false;
};

// A packet with no record to show (an undecoded one), or, with ANY_PACKET, a change that only
// the windows following every packet show: the link's state, its counts.
struct PacketCounted {
    std::uint8_t id = 0;
};

constexpr std::uint8_t ANY_PACKET = 0;

using AnnouncedRecord = std::variant<DateTimeRecord, AnnouncedPosition, ChannelRecord,
                                     FixStateChange, PacketCounted, GnssSky, FixQuality>;

// A subscriber of the dispatch: called with every record announced, in the order of
// subscription; each takes what it shows.
using RecordSubscriber = std::function<void(const AnnouncedRecord& record)>;

// The packet id a record stands for: its packet's, the fix details' for a change of the fix's
// state.
std::uint8_t announcedId(const AnnouncedRecord& record);

} // namespace zt
