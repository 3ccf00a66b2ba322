/*
 * Turns the id and data bytes of a logged frame into words for printing. A constant table pairs an
 * id with a name and, where there is one, a decoder function; both public lookups search it
 * through the same helper, so a new id needs one new row. An id without a decoder falls back to
 * its raw bytes, counted by lookupRecordSize.
 */
#include "tools/zt-log/record_kinds.h"

#include "link/packet_dispatch.h"
#include "link/packet_ids.h"
#include "tools/zt-log/record_text.h"

#include <cstring>

namespace zt::ztlog {
namespace {

std::string dateTimeValues(const std::uint8_t* data) {
    DateTimeRecord time;
    decodeDateTime(data, time);
    return dateTimeText(time) + (isCalendarTime(time) ? "" : " (not a date)");
}

std::string positionValues(const std::uint8_t* data) {
    PositionRecord position;
    // A position that decodePosition refuses is shown as its raw 16 bytes, so the reader still
    // sees what the log held.
    if (!decodePosition(data, position))
        return "position off the globe, not shown: data " + hexText(data, 16);
    const double lat = position.lat;
    const double lon = position.lon;
    return "lat " + degreesText(lat) + " " + latitudeDms(lat) + "  lon " + degreesText(lon) + " " +
           longitudeDms(lon);
}

std::string channelValues(const std::uint8_t* data) {
    ChannelRecord channels;
    decodeChannels(data, channels);
    return channelsText(channels);
}

std::string fixDetailsValues(const std::uint8_t* data) {
    FixDetailsRecord details;
    // Copied rather than cast, since data points into the middle of a byte frame and may not be
    // aligned for the struct.
    std::memcpy(&details, data, sizeof details);
    return fixDetailsText(details);
}

struct RecordKind {
    PacketId id;
    const char* name;
    std::string (*values)(const std::uint8_t* data); // none: the bytes in hexadecimal
};

constexpr RecordKind RECORD_KINDS[] = {
    {PacketId::ack, "acknowledgement", nullptr},
    {PacketId::dateTime, "date and time", dateTimeValues},
    {PacketId::position, "position", positionValues},
    {PacketId::nak, "negative acknowledgement", nullptr},
    {PacketId::channelStatus, "channel status", channelValues},
    {PacketId::fixDetails, "fix details", fixDetailsValues},
};

const RecordKind* findKind(std::uint8_t id) {
    for (const RecordKind& kind : RECORD_KINDS) {
        if (id == kind.id)
            return &kind;
    }
    return nullptr;
}

} // namespace

const char* recordName(std::uint8_t id) {
    const RecordKind* kind = findKind(id);
    return kind != nullptr ? kind->name : "not decoded";
}

std::string recordValues(const RxFrame& frame) {
    // The id stands at index 1 of the frame and the data begin at index 3.
    const std::uint8_t* data = &frame[3];
    const RecordKind* kind = findKind(frame[1]);
    if (kind != nullptr && kind->values != nullptr)
        return kind->values(data);
    // The size is the table's, as replay reads the record.
    const KnownPacketSize* known = lookupRecordSize(frame[1]);
    return "data " + hexText(data, known != nullptr ? known->size : 0);
}

} // namespace zt::ztlog
