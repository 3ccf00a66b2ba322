#pragma once

// Turns what a receiver other than the native one reports into the records the native
// receiver's packets make, so that the dispatch, the log, replay and zt-log take its session as
// they take a session of the native receiver: date and time (id 14), the fix details
// (FIX_DETAILS_ID) right before their position (17), channel status (26); a lost fix as a
// fix details record without a position.

#include "link/fix_sink.h"
#include "link/frame.h"

#include <cstdint>
#include <functional>

namespace zt {

class FixRecords : public FixSink {
  public:
    // Takes each record in log order: its id, the record (plain, DLE first) and its length.
    using Deliver = std::function<void(std::uint8_t id, const RxFrame& record, int length)>;

    explicit FixRecords(Deliver deliver) : deliver_(std::move(deliver)) {}

    void fixDateTime(const DateTimeRecord& dateTime) override;
    void fixPosition(const PositionRecord& position, const FixDetailsRecord& details) override;
    void fixChannels(const ChannelRecord& channels) override;
    // A fix details record alone, marked FIX_NONE.
    void fixLost() override;

  private:
    void deliver(std::uint8_t id, const void* data, std::uint8_t size);

    Deliver deliver_;
    RxFrame record_{};
};

} // namespace zt
