#pragma once

// The decoding of received packets into the shared records and their announcement, record in
// hand, to the subscribers (the windows and the plot).

#include "common/packet_records.h"
#include "link/announced_record.h"
#include "link/frame.h"
#include "link/packet_ids.h"
#include "link/received_record.h"

#include <cstdint>
#include <deque>
#include <optional>

namespace zt {

void decodeDateTime(const std::uint8_t* data, DateTimeRecord& record);
// Answers false, leaving the record as it was, for a position off the globe: a latitude beyond
// +-90 degrees, a longitude beyond +-180 degrees, or one that is not a number.
bool decodePosition(const std::uint8_t* data, PositionRecord& record);
void decodeChannels(const std::uint8_t* data, ChannelRecord& record);
// Whether the data of a fix details record say that the receiver has no fix (FIX_NONE).
bool saysNoFix(const std::uint8_t* data);

class PacketDispatch {
  public:
    // Adds a subscriber, called after those before it with every record announced; there are
    // as many as subscribe.
    void subscribe(RecordSubscriber subscriber) { subscribers_.push_back(std::move(subscriber)); }

    // Takes the record into the shared records (a native packet decoded when its id has a
    // decoder, a fix as its values) and announces its record (or, undecoded, its id) to the
    // subscribers. A position off the globe (or whose values are not finite numbers) changes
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
    // over and shows only the last of each kind: the decoding (false as above), and the
    // announcement of the record of `id` as it now stands (ANY_PACKET: of a change that only
    // the windows following every packet show).
    bool decode(const ReceivedRecord& record);
    bool decodePacket(std::uint8_t id, const RxFrame& rxFrame);
    void announcePacket(std::uint8_t id);
    // An epoch's sky and its fix's quality, from a receiver that reports them: kept, and
    // announced to the subscribers.
    void takeSky(GnssSky sky);
    void takeFixQuality(const FixQuality& quality);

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
    const GnssSky& skyRecord() const { return sky_; }
    const FixQuality& fixQualityRecord() const { return fixQuality_; }
    // The details of the last position, when its record came with them; else null.
    const FixDetailsRecord* fixDetails() const { return positionDetailed_ ? &details_ : nullptr; }

  private:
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
    // The record of `id` as it stands now.
    AnnouncedRecord recordOf(std::uint8_t id) const;

    std::deque<RecordSubscriber> subscribers_; // stays in place while one subscribes another
    PositionRecord position_;
    DateTimeRecord dateTime_;
    ChannelRecord channels_;
    GnssSky sky_;
    FixQuality fixQuality_;
    FixDetailsRecord details_;        // the last position's
    FixDetailsRecord pendingDetails_; // for the next position, when detailsPending_
    bool detailsPending_ = false;
    bool positionDetailed_ = false; // the last position took details_
    bool noFixReported_ = false;
    bool positionOverdue_ = false;
};

// The receiver model's name, for the screen title and the about box.
const char* getReceiverName();

} // namespace zt
