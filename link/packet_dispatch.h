#pragma once

// The decoding of received packets into the shared records and their announcement to the windows
// that registered for them.

#include "common/packet_records.h"
#include "link/frame.h"
#include "link/packet_ids.h"
#include "link/received_record.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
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
// Whether the data of a fix details record say that the receiver has no fix (FIX_NONE).
bool saysNoFix(const std::uint8_t* data);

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

    // Takes the record into the shared records (a native packet decoded when its id has a
    // decoder, a fix as its values) and announces it to its listeners in registration order,
    // decoded or not. A position off the globe (or whose values are not finite numbers) changes
    // nothing and is not announced: the answer is then false. A fix details record is kept for
    // the position packet that follows it and announced to no one; that position takes its
    // altitude, speed and heading (a record whose values cannot be a fix's is dropped, and
    // answers false). A fix details record marked FIX_NONE, or FixLost, instead says that the
    // fix is lost (see positionLost).
    bool dispatch(const ReceivedRecord& record);
    // The same for the record of packet `id` standing in rxFrame (plain, DLE first), as a log
    // holds it.
    bool dispatchPacket(std::uint8_t id, const RxFrame& rxFrame);
    // The two halves of dispatch, for a jump through a log that decodes every record it passes
    // over and shows only the last of each kind: the decoding (false as above), and the running
    // of the update routine of every listener for `id` and for every packet, the packet's
    // record as it now stands.
    bool decode(const ReceivedRecord& record);
    bool decodePacket(std::uint8_t id, const RxFrame& rxFrame);
    void announcePacket(std::uint8_t id);
    // The id of the packet being announced, for a listener of every packet.
    std::uint8_t announcedId() const { return announcedId_; }

    // Whether the last position is no longer current: the receiver said it has no fix since,
    // or the link said that no position has come for a while (setPositionOverdue). The next
    // position is current again.
    bool positionLost() const { return noFixReported_ || positionOverdue_; }
    // Said by the live link; false again with every close of the link.
    void setPositionOverdue(bool overdue);
    bool positionOverdue() const { return positionOverdue_; }
    // The altitude of the last position, when its receiver gave one. The native receiver's
    // position packet holds none, and its record's 0.0 counts as given, as it always has.
    std::optional<double> positionAltitude() const;

    void copyPositionRecord(PositionRecord& destination) const { destination = position_; }
    const PositionRecord& positionRecord() const { return position_; }
    const DateTimeRecord& dateTimeRecord() const { return dateTime_; }
    const ChannelRecord& channelRecord() const { return channels_; }
    // The details of the last position, when its record came with them; else null.
    const FixDetailsRecord* fixDetails() const { return positionDetailed_ ? &details_ : nullptr; }

  private:
    struct Listener {
        std::uint8_t id;
        WindowRecord* window;
    };

    struct Decoder;

    bool decodeNative(const NativePacket& packet);
    // A fix details record: kept for the position after it, or the word that the fix is lost.
    bool takeFixDetails(const std::uint8_t* data);
    // A position in degrees, with the details it takes when it has them.
    bool takePosition(double lat, double lon, const FixDetailsRecord* details);
    void takeFixLost();
    // Sets one of the two flags positionLost answers from, announcing a change of its answer.
    void changeFixState(bool& flag, bool value);
    // A change of positionLost: told to the windows that follow every packet, and to the ones
    // that show the position once there is one to show as lost.
    void announceFixState();

    AnnounceWindow announce_;
    std::array<Listener, PACKET_LISTENER_MAX> listeners_{};
    int listenerCount_ = 0;
    PositionRecord position_;
    DateTimeRecord dateTime_;
    ChannelRecord channels_;
    FixDetailsRecord details_;        // the last position's
    FixDetailsRecord pendingDetails_; // for the next position, when detailsPending_
    bool detailsPending_ = false;
    bool positionDetailed_ = false; // the last position took details_
    bool noFixReported_ = false;
    bool positionOverdue_ = false;
    // Last, so that the packed records above keep the alignment their readers bind to.
    std::uint8_t announcedId_ = 0;
};

// The receiver model's name, for the screen title and the about box.
const char* getReceiverName();

} // namespace zt
