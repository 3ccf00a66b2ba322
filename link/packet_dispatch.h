#pragma once

// The decoding of received packets into the shared records and their announcement to the windows
// that registered for them.

#include "common/packet_records.h"
#include "link/frame.h"
#include "link/packet_ids.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

namespace zt {

// The window layer's record of one window; the dispatch only passes it back to the window layer.
struct WindowRecord;

constexpr int PACKET_LISTENER_MAX = 10;
constexpr std::uint8_t ANY_PACKET = 0; // a listener for every packet

void decodeDateTime(const std::uint8_t* data, DateTimeRecord& record);
// Answers false, leaving the record as it was, for a position off the globe: a latitude beyond
// +-90 degrees, a longitude beyond +-180 degrees, or one that is not a number.
bool decodePosition(const std::uint8_t* data, PositionRecord& record);
void decodeChannels(const std::uint8_t* data, ChannelRecord& record);

class PacketDispatch {
  public:
    // Runs a window's update routine (when it has one) inside the window's drawing context:
    // contextPush, onUpdate, contextPop.
    using AnnounceWindow = std::function<void(WindowRecord& window)>;

    explicit PacketDispatch(AnnounceWindow announce) : announce_(std::move(announce)) {}

    // Adds a listener for one packet id, or ANY_PACKET; an eleventh registration is ignored.
    void registerPacketListener(std::uint8_t id, WindowRecord* window);
    void registerPositionListener(WindowRecord* window) {
        registerPacketListener(idByte(PacketId::position), window);
    }

    // Decodes the packet standing in rxFrame (plain, DLE first) when its id has a decoder, and
    // announces it to its listeners in registration order, decoded or not. A position packet
    // whose values are not finite numbers changes nothing and is not announced: the answer is
    // then false.
    bool dispatchPacket(std::uint8_t id, const RxFrame& rxFrame);

    void copyPositionRecord(PositionRecord& destination) const { destination = position_; }
    const PositionRecord& positionRecord() const { return position_; }
    const DateTimeRecord& dateTimeRecord() const { return dateTime_; }
    const ChannelRecord& channelRecord() const { return channels_; }

  private:
    struct Listener {
        std::uint8_t id;
        WindowRecord* window;
    };

    AnnounceWindow announce_;
    std::array<Listener, PACKET_LISTENER_MAX> listeners_{};
    int listenerCount_ = 0;
    PositionRecord position_;
    DateTimeRecord dateTime_;
    ChannelRecord channels_;
};

// The receiver model's name, for the screen title and the about box.
const char* getReceiverName();

} // namespace zt
