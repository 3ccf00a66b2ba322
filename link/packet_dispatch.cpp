#include "link/packet_dispatch.h"

#include <cstring>

namespace zt {

void decodeDateTime(const std::uint8_t* data, DateTimeRecord& record) {
    std::memcpy(&record, data, sizeof record);
}

void decodeChannels(const std::uint8_t* data, ChannelRecord& record) {
    std::memcpy(&record, data, sizeof record);
}

void decodePosition(const std::uint8_t* data, PositionRecord& record) {
    double radians[2];
    std::memcpy(radians, data, sizeof radians);
    record.lat = radians[0] * DEGREES_PER_RADIAN;
    record.lon = radians[1] * DEGREES_PER_RADIAN;
    record.alt = 0.0;
    record.valid = 1;
}

void PacketDispatch::registerPacketListener(std::uint8_t id, WindowRecord* window) {
    if (listenerCount_ < PACKET_LISTENER_MAX)
        listeners_[listenerCount_++] = {id, window};
}

void PacketDispatch::dispatchPacket(std::uint8_t id, const RxFrame& rxFrame) {
    const std::uint8_t* data = &rxFrame[3];
    switch (id) {
    case 14:
        decodeDateTime(data, dateTime_);
        break;
    case 17:
        decodePosition(data, position_);
        break;
    case 26:
        decodeChannels(data, channels_);
        break;
    default: // 9 and 32 have no decoder; other ids are not in the table
        break;
    }
    for (int i = 0; i < listenerCount_; ++i) {
        const Listener& listener = listeners_[i];
        if ((listener.id == id || listener.id == ANY_PACKET) && listener.window != nullptr)
            announce_(*listener.window);
    }
}

const char* getReceiverName() {
    return "Garmin 45";
}

} // namespace zt
