/*
 * Makes log records of what a receiver reports and passes them on at once. Each fix method picks
 * an id and its data and ends in deliver(), which builds the record and runs the callback before
 * it returns.
 */
#include "link/fix_records.h"

#include "common/geodesy.h"
#include "link/log_record.h"
#include "link/packet_ids.h"

namespace zt {

void FixRecords::fixDateTime(const DateTimeRecord& dateTime) {
    deliver(idByte(PacketId::dateTime), &dateTime, sizeof dateTime);
}

// One fix runs the callback twice, first for the details, then for the position.
void FixRecords::fixPosition(const PositionRecord& position, const FixDetailsRecord& details) {
    // The position packet's data: latitude and longitude in radians.
    const double radians[2] = {position.lat * DEG_TO_RAD, position.lon * DEG_TO_RAD};
    const FixDetailsRecord plausible = withoutImplausibleValues(details);
    deliver(FIX_DETAILS_ID, &plausible, sizeof plausible);
    deliver(idByte(PacketId::position), radians, sizeof radians);
}

void FixRecords::fixChannels(const ChannelRecord& channels) {
    deliver(idByte(PacketId::channelStatus), &channels, sizeof channels);
}

void FixRecords::fixLost() {
    FixDetailsRecord none;
    none.present = FIX_NONE;
    deliver(FIX_DETAILS_ID, &none, sizeof none);
}

void FixRecords::deliver(std::uint8_t id, const void* data, std::uint8_t size) {
    // Overwrites the record before it, so a callback has to copy what it keeps.
    const int length = buildLogRecord(id, static_cast<const std::uint8_t*>(data), size, record_);
    deliver_(id, record_, length);
}

} // namespace zt
