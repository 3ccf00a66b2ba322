#pragma once

// The receiver's side of the framing: frames as the receiver sends them (every 0x10 between the
// leading DLE and the trailing DLE ETX doubled, size and checksum included), the log record the
// program makes of such a frame, and the reading of the frames the program sends.

#include <cstdint>
#include <optional>
#include <vector>

namespace zt::sim {

using Bytes = std::vector<std::uint8_t>;

// The frame on the wire, as a receiver sends it.
Bytes wireFrame(std::uint8_t id, const Bytes& data);

// Appends the log record the program writes for that frame: the plain frame, then as many of
// the doubled form's last bytes as it had doubled bytes, then DLE ETX.
void appendLogRecord(Bytes& out, std::uint8_t id, const Bytes& data);

struct ReceivedFrame {
    std::uint8_t id;
    Bytes data;
    bool checksumOk;
    Bytes wire; // the bytes as they came
};

// Collects the bytes from the program and takes whole frames off the front. The program doubles
// only the DLEs of the data; a doubled size or checksum from another sender is read as well.
class FrameParser {
  public:
    void add(const std::uint8_t* bytes, std::size_t count);
    std::optional<ReceivedFrame> next();

  private:
    Bytes pending_;
};

} // namespace zt::sim
