#include "link/packet_dispatch.h"

#include "common/geodesy.h"
#include "link/fix_sink.h"

#include <cmath>
#include <cstddef>
#include <cstring>

namespace zt {

void decodeDateTime(const std::uint8_t* data, DateTimeRecord& record) {
    std::memcpy(&record, data, sizeof record);
}

void decodeChannels(const std::uint8_t* data, ChannelRecord& record) {
    std::memcpy(&record, data, sizeof record);
}

bool saysNoFix(const std::uint8_t* data) {
    return (data[offsetof(FixDetailsRecord, present)] & FIX_NONE) != 0;
}

bool decodePosition(const std::uint8_t* data, PositionRecord& record) {
    double radians[2];
    std::memcpy(radians, data, sizeof radians);
    // The frame's 8-bit checksum lets about one damaged frame in 256 through; one whose
    // position lies off the globe (not a number, or a flipped exponent bit) cannot be a fix,
    // and shown it would poison the plot's statistics and view until the next Erase.
    const double lat = radians[0] * RAD_TO_DEG;
    const double lon = radians[1] * RAD_TO_DEG;
    if (!(std::fabs(lat) <= 90.0) || !(std::fabs(lon) <= 180.0))
        return false;
    record.lat = lat;
    record.lon = lon;
    record.alt = 0.0;
    record.valid = 1;
    return true;
}

bool PacketDispatch::dispatchPacket(std::uint8_t id, const RxFrame& rxFrame) {
    if (!decodePacket(id, rxFrame))
        return false;
    if (id != PacketId::fixDetails)
        announcePacket(id);
    return true;
}

bool PacketDispatch::decodePacket(std::uint8_t id, const RxFrame& rxFrame) {
    const std::uint8_t* data = &rxFrame[3];
    switch (PacketId{id}) {
    case PacketId::dateTime:
        decodeDateTime(data, dateTime_);
        break;
    case PacketId::position:
        if (!decodePosition(data, position_))
            return false;
        positionDetailed_ = detailsPending_;
        detailsPending_ = false;
        if (positionDetailed_) {
            details_ = pendingDetails_;
            position_ = fixPositionRecord(position_.lat, position_.lon, details_);
        }
        noFixReported_ = false;
        break;
    case PacketId::fixDetails:
        return takeFixDetails(data);
    case PacketId::channelStatus:
        decodeChannels(data, channels_);
        break;
    default: // the undecoded ones have no decoder; other ids are not in the table
        break;
    }
    return true;
}

bool PacketDispatch::takeFixDetails(const std::uint8_t* data) {
    FixDetailsRecord details;
    std::memcpy(&details, data, sizeof details);
    detailsPending_ = false;
    if (!plausibleDetails(details))
        return false;
    if (!saysNoFix(data)) {
        pendingDetails_ = details;
        detailsPending_ = true;
        return true;
    }
    changeFixState(noFixReported_, true);
    return true;
}

void PacketDispatch::setPositionOverdue(bool overdue) {
    changeFixState(positionOverdue_, overdue);
}

void PacketDispatch::changeFixState(bool& flag, bool value) {
    const bool wasLost = positionLost();
    flag = value;
    if (positionLost() != wasLost)
        announceFixState();
}

std::optional<double> PacketDispatch::positionAltitude() const {
    if (positionDetailed_ && (details_.present & FIX_HAS_ALTITUDE) == 0)
        return std::nullopt;
    return double{position_.alt};
}

AnnouncedRecord PacketDispatch::recordOf(std::uint8_t id) const {
    switch (PacketId{id}) {
    case PacketId::dateTime:
        return dateTime_;
    case PacketId::position:
        return AnnouncedPosition{position_, positionAltitude().has_value(), positionLost()};
    case PacketId::channelStatus:
        return channels_;
    case PacketId::fixDetails:
        return FixStateChange{positionLost()};
    default:
        return PacketCounted{id};
    }
}

void PacketDispatch::announcePacket(std::uint8_t id) {
    const AnnouncedRecord record = recordOf(id);
    // A subscriber may subscribe another (a window opened by what it was told): that one hears
    // from the next record on.
    const std::size_t count = subscribers_.size();
    for (std::size_t i = 0; i < count; ++i)
        subscribers_[i](record);
}

void PacketDispatch::announceFixState() {
    // Before the first position the windows that show one have nothing to dim: they are left
    // blank until a packet of their own comes.
    announcePacket(position_.valid != 0 ? idByte(PacketId::fixDetails) : ANY_PACKET);
}

const char* getReceiverName() {
    return "Garmin 45";
}

} // namespace zt
