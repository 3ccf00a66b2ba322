#pragma once

// The live link's frame reader: takes the bytes as they come off the line, a few or many at a
// time, and completes each frame as soon as its last byte is there. A frame is sound when it
// starts with DLE, carries a known id with exactly its size, holds exactly size + 3 plain bytes
// (id, size, data, checksum, every 0x10 doubled) before a DLE ETX whose DLE is not half of a
// doubled one, and its checksum matches. Anything else is dropped, and the reader looks again
// for a frame start from the byte after the dropped frame's DLE, so that a burst of noise or a
// damaged frame costs no sound frame that follows it.

#include "link/frame.h"

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

namespace zt {

struct LiveFrame {
    std::uint8_t id;
    int length;     // bytes of the log record in rxFrame: size + 6 + extraCount
    int extraCount; // bytes the frame had beyond its plain form (its doubled DLEs)
};

class LiveReader {
  public:
    using FrameDone = std::function<void(const LiveFrame& frame)>;

    // Back to looking for a frame start, anything partly read forgotten (a newly opened link).
    void reset();

    // Takes count bytes from the line. Each sound frame they complete is built in rxFrame as its
    // log record (DLE, the plain id, size, data and checksum, then the last extraCount bytes of
    // the doubled form, then DLE ETX) and handed to done, in line order.
    void take(const std::uint8_t* bytes, int count, RxFrame& rxFrame, const FrameDone& done);

  private:
    enum class Step { goOn, complete, damaged };

    // One byte of the frame under way.
    Step frameByte(std::uint8_t byte);
    Step plainByte(std::uint8_t byte);
    Step finish() const;
    LiveFrame buildRecord(RxFrame& rxFrame) const;
    void startHunting() { wireLength_ = 0; }

    std::array<std::uint8_t, RX_FRAME_SIZE> wire_{};  // the frame as it came, DLE first
    int wireLength_ = 0;                              // 0 while looking for a frame start
    std::array<std::uint8_t, RX_FRAME_SIZE> plain_{}; // id, size, data, checksum
    int plainLength_ = 0;
    int expectedPlain_ = 0; // size + 3 once the size is known
    bool pendingDle_ = false;
};

} // namespace zt
