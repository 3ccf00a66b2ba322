#pragma once

// A track made of the records replay shows: one point per position record, with the time of the
// latest date and time record before it and the details a receiver other than the native one
// gave with it. zt-log's export and the monitor's File / Export both make their tracks so.

#include "common/track/track_writer.h"
#include "link/frame.h"
#include "link/packet_dispatch.h"

#include <cstdint>
#include <string>

namespace zt {

class TrackRecords {
  public:
    explicit TrackRecords(TrackWriter& writer) : writer_(writer) {}

    // Takes the next record, of this id as replay answered it (0 for one not to show) and
    // number, in file order.
    void take(std::uint8_t id, const RxFrame& record, std::int32_t number);
    // Points written so far.
    std::int64_t points() const { return points_; }

  private:
    TrackWriter& writer_;
    PacketDispatch dispatch_;
    std::string pointTime_; // the points' time, from the latest date and time record
    std::int64_t points_ = 0;
};

} // namespace zt
