#pragma once

#include "platform/toolkit/drawing/rect.h"

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace zt {

// The share of the log file's room that is used, 0 to 1, for the Status window's gauge.
// Live: the bytes logged so far against those plus the free space left where the log is
// written. Unknown free space, or nothing logged and nothing free, shows an empty gauge.
double liveGaugeFraction(std::int64_t logBytes, std::optional<std::int64_t> freeBytes);

// Replay: the bytes read so far against the replay file's size. A missing or empty file
// (fileBytes 0 or negative) shows an empty gauge; a file cut shorter than what was already
// read from it shows a full one.
double replayGaugeFraction(std::int64_t logBytes, std::int64_t fileBytes);

// The percentage after the bar: "%3d%%" of the fraction rounded to whole per cent.
std::string gaugePercentText(double fraction);

// Where the gauge goes, in the same coordinates as the label it follows: the outer box 10
// characters wide, one character right of the label and as high as it; the bar inside it,
// 3 pixels in from every side, as long as the fraction of the inner width says (never past the
// box); the percentage text starting right of the box, on the bar's bottom line.
struct GaugeLayout {
    Rect outer;
    Rect bar;
    Point percentAt;
};

GaugeLayout gaugeLayout(const Rect& label, int charW, double fraction);

// When the gauge is computed again. Asking the disk for free space or a file size costs a
// disk access, so the gauge is recomputed at most every LIVE_GAUGE_MS live and every
// REPLAY_GAUGE_MS in replay, however many packets arrive in between; after a restart it is
// due at once.
constexpr std::int64_t LIVE_GAUGE_MS = 5000;
constexpr std::int64_t REPLAY_GAUGE_MS = 1000;

class GaugeSchedule {
  public:
    // The next isDue answers yes whatever the interval (the window was redrawn afresh).
    void restart() { lastUse_ = NEVER; }

    // Whether `intervalMs` has passed since the gauge was last computed, at `nowMs` of the
    // program clock.
    bool isDue(std::int64_t nowMs, std::int64_t intervalMs) {
        if (nowMs < lastUse_)
            lastUse_ = nowMs - LIVE_GAUGE_MS;
        return nowMs - lastUse_ >= intervalMs;
    }

    void computed(std::int64_t nowMs) { lastUse_ = nowMs; }

  private:
    static constexpr std::int64_t NEVER = std::numeric_limits<std::int64_t>::max();
    std::int64_t lastUse_ = NEVER;
};

} // namespace zt
