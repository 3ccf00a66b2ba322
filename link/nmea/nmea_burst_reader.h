#pragma once

// The NMEA 0183 protocol on the live line: the sentences read into fixes, handed on as values.
// A receiver's burst is over once its line has been quiet for a while: the epoch gathered is
// then handed on, so that a fix no burst follows (the first one, whose burst has no earlier one
// to be measured against, or the last before the receiver stops) is shown without waiting for
// the next. Nothing is ever sent to an NMEA receiver; what it sent is kept as it came.

#include "link/fix_values.h"
#include "link/nmea/nmea_reader.h"
#include "link/protocol_reader.h"

#include <utility>

namespace zt {

// Longer than the pauses inside an NMEA receiver's burst, shorter than the time between the
// bursts of a receiver sending once a second.
constexpr std::int64_t BURST_GAP_MS = 500;

class NmeaBurstReader final : public ProtocolReader {
  public:
    explicit NmeaBurstReader(Deliver deliver) : fixes_(std::move(deliver)) {}

    void reset() override;
    void feed(std::span<const std::uint8_t> bytes, std::int64_t nowMs) override;
    std::optional<std::int64_t> quietDue() const override;
    void lineQuiet(std::int64_t nowMs) override;
    LinkRules rules() const override { return {.live = true, .rawInput = RawInput::sentences}; }

  private:
    FixValues fixes_;
    NmeaReader sentences_{fixes_};
    std::int64_t lastBytesMs_ = 0;
    bool burstOpen_ = false;
};

} // namespace zt
