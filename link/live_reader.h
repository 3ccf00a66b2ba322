#pragma once

// The live link's frame reader: a header once a full frame's worth of bytes waits at the port, a
// body once all of it waits, so that its reads always find their bytes already buffered.

#include "link/frame.h"

#include <cstdint>
#include <optional>

namespace zt {

struct LiveFrame {
    std::uint8_t id;
    int length;     // bytes of the completed frame in rxFrame: size + 6 + extraCount
    int extraCount; // bytes beyond the plain frame (its doubled DLEs)
};

class LiveReader {
  public:
    // Back to looking for a header from scratch (a newly opened link).
    void reset() {
        rxState_ = 0;
        headerSynced_ = false;
    }

    // One pass, given the bytes waiting at the port: reads a header or a body when enough bytes
    // wait, and answers the frame when one has been completed, unstuffed and found sound (known
    // id, its size, a matching checksum). Damaged frames are dropped without a word.
    [[nodiscard]] std::optional<LiveFrame> poll(RxFrame& rxFrame, int bytesWaiting,
                                                const ByteSource& source);

    // Whether the next poll, given the bytes waiting, would read (a header or a body).
    bool canRead(int bytesWaiting) const {
        return bytesWaiting >= (rxState_ == 0 ? RX_FRAME_SIZE : expectedRest_);
    }

  private:
    int rxState_ = 0; // 0 waiting for a header, 1 waiting for a body
    bool headerSynced_ = false;
    int expectedRest_ = 0; // data, checksum, DLE, ETX: size + 3
};

} // namespace zt
