/*
 * Passes bytes straight to the sentence reader and uses the time of the last chunk to flush the
 * gathered epoch once per burst.
 */
#include "link/nmea/nmea_burst_reader.h"

namespace zt {

void NmeaBurstReader::reset() {
    sentences_.reset();
    burstOpen_ = false;
}

void NmeaBurstReader::feed(std::span<const std::uint8_t> bytes, std::int64_t nowMs) {
    sentences_.feed(bytes.data(), bytes.size());
    lastBytesMs_ = nowMs;
    burstOpen_ = true;
}

std::optional<std::int64_t> NmeaBurstReader::quietDue() const {
    return burstOpen_ ? std::optional(lastBytesMs_ + BURST_GAP_MS) : std::nullopt;
}

void NmeaBurstReader::lineQuiet(std::int64_t nowMs) {
    // After bytes at 1000 ms, a call at 1499 returns and one at 1500, quietDue's answer, flushes.
    if (!burstOpen_ || nowMs - lastBytesMs_ < BURST_GAP_MS)
        return;
    burstOpen_ = false;
    sentences_.flush();
}

} // namespace zt
