/*
 * Turns dispatched records into track points: date and details records only update state, which
 * the next position record writes out.
 */
#include "link/track_records.h"

#include "common/track/track_text.h"
#include "link/packet_ids.h"

namespace zt {

void TrackRecords::take(std::uint8_t id, const RxFrame& record, std::int32_t number) {
    if ((id != PacketId::dateTime && id != PacketId::position && id != PacketId::fixDetails) ||
        !dispatch_.dispatchPacket(id, record) || id == PacketId::fixDetails)
        return;
    if (id == PacketId::dateTime) {
        const DateTimeRecord& time = dispatch_.dateTimeRecord();
        // A date that is no calendar time clears the old one, so later points carry an empty time.
        pointTime_ = isCalendarTime(time) ? isoTime(time) : std::string();
        return;
    }
    const PositionRecord& position = dispatch_.positionRecord();
    writer_.point({number, position.lat, position.lon, pointTime_, dispatch_.fixDetails()});
    ++points_;
}

} // namespace zt
