#include "link/log_record.h"

#include "common/geodesy.h"

#include <array>
#include <cstring>

namespace zt {

int buildLogRecord(std::uint8_t id, const std::uint8_t* data, std::uint8_t size, RxFrame& record) {
    const int checksumAt = size + 3;
    record[0] = DLE;
    record[1] = id;
    record[2] = size;
    std::memcpy(&record[3], data, size);
    record[checksumAt] = frameChecksum(&record[1], size + 2);

    // The wire form of id, size, data and checksum, every DLE doubled; the record keeps as many
    // of its last bytes as it has doubled bytes.
    std::array<std::uint8_t, 2 * RX_FRAME_SIZE> wire{};
    int wireLength = 0;
    for (int i = 1; i <= checksumAt; ++i) {
        wire[static_cast<std::size_t>(wireLength++)] = record[i];
        if (record[i] == DLE)
            wire[static_cast<std::size_t>(wireLength++)] = DLE;
    }
    const int filler = wireLength - checksumAt;
    if (checksumAt + 1 + filler + 2 > RX_FRAME_SIZE)
        return -1;
    std::memcpy(&record[static_cast<std::size_t>(checksumAt + 1)],
                &wire[static_cast<std::size_t>(wireLength - filler)],
                static_cast<std::size_t>(filler));
    int end = checksumAt + 1 + filler;
    record[static_cast<std::size_t>(end++)] = DLE;
    record[static_cast<std::size_t>(end++)] = ETX;
    return end;
}

namespace {

// Hands on one record the program builds from a packet's data.
template <typename Data>
bool takeBuilt(const TakeLogRecord& take, std::uint8_t id, const Data& data) {
    // Even with every byte a doubled DLE, the record fits.
    static_assert(2 * (sizeof data + 3) + 3 <= RX_FRAME_SIZE);
    RxFrame built{};
    const int length = buildLogRecord(id, reinterpret_cast<const std::uint8_t*>(&data),
                                      static_cast<std::uint8_t>(sizeof data), built);
    return take(std::span<const std::uint8_t>(built).first(static_cast<std::size_t>(length)));
}

struct LogRecordEncoder {
    const TakeLogRecord& take;

    bool operator()(const NativePacket& packet) const { return take(packet.record); }
    bool operator()(const DateTimeRecord& dateTime) const {
        return takeBuilt(take, idByte(PacketId::dateTime), dateTime);
    }
    bool operator()(const PositionFix& fix) const {
        // The position packet's data: latitude and longitude in radians.
        const double radians[2] = {fix.lat * DEG_TO_RAD, fix.lon * DEG_TO_RAD};
        return takeBuilt(take, FIX_DETAILS_ID, fix.details) &&
               takeBuilt(take, idByte(PacketId::position), radians);
    }
    bool operator()(const ChannelRecord& channels) const {
        return takeBuilt(take, idByte(PacketId::channelStatus), channels);
    }
    bool operator()(const FixLost&) const {
        FixDetailsRecord none;
        none.present = FIX_NONE;
        return takeBuilt(take, FIX_DETAILS_ID, none);
    }
};

} // namespace

bool forEachLogRecord(const ReceivedRecord& record, const TakeLogRecord& take) {
    return std::visit(LogRecordEncoder{take}, record);
}

bool writeLogRecords(LogWriter& writer, const ReceivedRecord& record) {
    return forEachLogRecord(record, [&writer](std::span<const std::uint8_t> logRecord) {
        return writer.writeRecord(logRecord.data(), static_cast<int>(logRecord.size()));
    });
}

} // namespace zt
