/*
 * Decodes received records into the shared records and hands them to the subscribers. A dispatch
 * is a decode followed, when that succeeds, by an announcement; the two halves can also be called
 * apart. Fix details wait in pendingDetails_ until the next acceptable native position takes them,
 * so the order in which packets are decoded matters. Whether the position is lost comes from two
 * flags, and a change of that answer is announced on its own.
 */
#include "link/packet_dispatch.h"

#include "common/geodesy.h"
#include "link/fix_sink.h"

#include <cmath>
#include <cstddef>
#include <cstring>
#include <utility>

namespace zt {

// The bytes are copied as they stand, so data must hold at least sizeof record of them, in the
// record's own layout, but need not be aligned.
void decodeDateTime(const std::uint8_t* data, DateTimeRecord& record) {
    std::memcpy(&record, data, sizeof record);
}

void decodeChannels(const std::uint8_t* data, ChannelRecord& record) {
    std::memcpy(&record, data, sizeof record);
}

// Reads the one byte at the field's offset, so the data needs neither alignment nor a copy.
bool saysNoFix(const std::uint8_t* data) {
    return (data[offsetof(FixDetailsRecord, present)] & FIX_NONE) != 0;
}

namespace {

// The frame's 8-bit checksum lets about one damaged frame in 256 through; a position off the
// globe (not a number, or a flipped exponent bit) cannot be a fix, and shown it would poison the
// plot's statistics and view until the next Erase.
bool onTheGlobe(double lat, double lon) {
    // A comparison with NaN is false, so the test must state what has to hold: asking for > 90
    // instead would let NaN through. Exactly 90 and 180 pass.
    return std::fabs(lat) <= 90.0 && std::fabs(lon) <= 180.0;
}

} // namespace

bool decodePosition(const std::uint8_t* data, PositionRecord& record) {
    double radians[2];
    std::memcpy(radians, data, sizeof radians);
    const double lat = radians[0] * RAD_TO_DEG;
    const double lon = radians[1] * RAD_TO_DEG;
    if (!onTheGlobe(lat, lon))
        return false;
    record.lat = lat;
    record.lon = lon;
    record.alt = 0.0;
    record.valid = 1;
    return true;
}

bool PacketDispatch::dispatch(const ReceivedRecord& record) {
    if (!decode(record))
        return false;
    // Details have nothing to show before their position comes, and a lost fix is announced from
    // changeFixState during the decoding.
    if (const std::uint8_t id = recordId(record); id != PacketId::fixDetails)
        announcePacket(id);
    return true;
}

bool PacketDispatch::dispatchPacket(std::uint8_t id, const RxFrame& rxFrame) {
    return dispatch(NativePacket{id, rxFrame});
}

bool PacketDispatch::decodePacket(std::uint8_t id, const RxFrame& rxFrame) {
    return decode(NativePacket{id, rxFrame});
}

// One overload for each kind of record std::visit can meet; a kind that none accepts fails to
// compile.
struct PacketDispatch::Decoder {
    PacketDispatch& dispatch;

    bool operator()(const NativePacket& packet) const { return dispatch.decodeNative(packet); }
    bool operator()(const DateTimeRecord& dateTime) const {
        dispatch.dateTime_ = dateTime;
        return true;
    }
    // This fix brings its own details, so pendingDetails_ is neither used nor cleared.
    bool operator()(const PositionFix& fix) const {
        return dispatch.takePosition(fix.lat, fix.lon, &fix.details);
    }
    bool operator()(const ChannelRecord& channels) const {
        dispatch.channels_ = channels;
        return true;
    }
    bool operator()(const FixLost&) const {
        dispatch.takeFixLost();
        return true;
    }
};

bool PacketDispatch::decode(const ReceivedRecord& record) {
    return std::visit(Decoder{*this}, record);
}

bool PacketDispatch::decodeNative(const NativePacket& packet) {
    const std::uint8_t* data = packet.data();
    // An id without a case still ends in true, so dispatch announces it.
    switch (PacketId{packet.id}) {
    case PacketId::dateTime:
        decodeDateTime(data, dateTime_);
        break;
    case PacketId::position: {
        double radians[2];
        std::memcpy(radians, data, sizeof radians);
        const double lat = radians[0] * RAD_TO_DEG;
        const double lon = radians[1] * RAD_TO_DEG;
        // Details wait for a position that can take them.
        if (!onTheGlobe(lat, lon))
            return false;
        // Clearing the flag here lets the details serve one position only; a second position in a
        // row gets null.
        const bool detailed = std::exchange(detailsPending_, false);
        return takePosition(lat, lon, detailed ? &pendingDetails_ : nullptr);
    }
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

bool PacketDispatch::takePosition(double lat, double lon, const FixDetailsRecord* details) {
    if (!onTheGlobe(lat, lon))
        return false;
    // Without details, details_ keeps its old values, and this flag is what stops fixDetails and
    // positionAltitude from using them.
    positionDetailed_ = details != nullptr;
    if (positionDetailed_) {
        details_ = *details;
        position_ = fixPositionRecord(lat, lon, details_);
    } else {
        position_.lat = lat;
        position_.lon = lon;
        position_.alt = 0.0;
        position_.valid = 1;
    }
    // Set directly, without changeFixState: the announcement of the position carries positionLost
    // itself. An overdue flag stays as it was.
    noFixReported_ = false;
    return true;
}

bool PacketDispatch::takeFixDetails(const std::uint8_t* data) {
    FixDetailsRecord details;
    std::memcpy(&details, data, sizeof details);
    // Dropped before the check, so that a rejected record cannot leave older details for the next
    // position.
    detailsPending_ = false;
    if (!plausibleDetails(details))
        return false;
    if (!saysNoFix(data)) {
        pendingDetails_ = details;
        detailsPending_ = true;
        return true;
    }
    takeFixLost();
    return true;
}

void PacketDispatch::takeFixLost() {
    detailsPending_ = false;
    changeFixState(noFixReported_, true);
}

void PacketDispatch::setPositionOverdue(bool overdue) {
    changeFixState(positionOverdue_, overdue);
}

// The flag is one of the two members positionLost reads, hence the comparison around the
// assignment. With the position already overdue, a reported loss changes no answer and announces
// nothing; nor does clearing overdue after it.
void PacketDispatch::changeFixState(bool& flag, bool value) {
    const bool wasLost = positionLost();
    flag = value;
    if (positionLost() != wasLost)
        announceFixState();
}

// Empty only when details came without an altitude; this tells a missing one from a real 0.0.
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
        // These ids are compared here because they are not PacketId names.
        if (id == SKY_ID)
            return sky_;
        if (id == FIX_QUALITY_ID)
            return fixQuality_;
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

void PacketDispatch::takeSky(GnssSky sky) {
    sky_ = std::move(sky);
    announcePacket(SKY_ID);
}

void PacketDispatch::takeFixQuality(const FixQuality& quality) {
    fixQuality_ = quality;
    announcePacket(FIX_QUALITY_ID);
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
