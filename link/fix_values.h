#pragma once

// Hands what a receiver other than the native one reports on as values, in the order the
// dispatch and the log take them: a fix's position with its details (each value a fix cannot
// have left out), its date and time, its channels, or the word that the fix is lost.

#include "link/fix_sink.h"
#include "link/received_record.h"

#include <utility>

namespace zt {

class FixValues final : public FixSink {
  public:
    explicit FixValues(Deliver deliver) : deliver_(std::move(deliver)) {}

    void fixDateTime(const DateTimeRecord& dateTime) override { deliver_(dateTime); }
    void fixPosition(const PositionRecord& position, const FixDetailsRecord& details) override {
        deliver_(PositionFix{position.lat, position.lon, withoutImplausibleValues(details)});
    }
    void fixChannels(const ChannelRecord& channels) override { deliver_(channels); }
    void fixLost() override { deliver_(FixLost{}); }

  private:
    Deliver deliver_;
};

} // namespace zt
