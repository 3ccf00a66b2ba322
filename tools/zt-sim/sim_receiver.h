#pragma once

// The receiver's side of the protocol: it acknowledges what it receives, starts and stops its
// stream on packet 28, sends channel status at the start and then every second while streaming,
// answers the date and time and the position requests, and now and then sends the undecoded packets
// 9 and 32 (first after 3 and 5 channel intervals, then every 7 to 15).

#include "link/packet_ids.h"
#include "tools/zt-sim/sim_model.h"
#include "tools/zt-sim/sim_wire.h"

#include <cstdint>
#include <functional>

namespace zt::sim {

struct LineOptions {
    double noise = 0.0;  // chance, per frame sent, of a burst of noise bytes before it
    double damage = 0.0; // chance that a frame sent is damaged (a byte changed, lost or added)
    int channelInterval = 1000; // milliseconds between channel-status packets
};

class SimReceiver {
  public:
    // send takes each frame's bytes as they go on the line (noise and damage included) and the
    // id of the frame (0 for noise).
    using Send = std::function<void(const Bytes& bytes, std::uint8_t id)>;

    SimReceiver(ReceiverModel& model, const LineOptions& line, Send send);

    // A frame from the program, at `ms` since start.
    void receive(const ReceivedFrame& frame, std::int64_t ms);
    // The stream's timed packets due by `ms`.
    void tick(std::int64_t ms);
    bool streaming() const { return streaming_; }

  private:
    void send(PacketId id, const Bytes& data);

    ReceiverModel& model_;
    LineOptions line_;
    Send send_;
    bool streaming_ = false;
    std::int64_t now_ = 0;
    std::int64_t nextChannels_ = 0;
    std::int64_t next9_ = 0;
    std::int64_t next32_ = 0;
};

} // namespace zt::sim
