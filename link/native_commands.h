#pragma once

// What the program sends the native receiver, framed as it expects: acknowledgements, commands,
// the stream start and stop. Each is written to the receiver's line at once.

#include "link/frame.h"
#include "link/packet_ids.h"
#include "link/receiver_line.h"

#include <cstdint>

namespace zt {

class NativeCommands {
  public:
    explicit NativeCommands(ReceiverLine& line) : line_(line) {}

    // Each answers 0, or the text index of the failure after its message (ReceiverLine::write).
    int sendAck(std::uint8_t id);
    int sendCommand(CommandWord command);
    int sendStreamWord(StreamWord word);

  private:
    // A packet of one 16-bit word.
    int sendWord(PacketId id, std::uint16_t word);

    ReceiverLine& line_;
    TxFrame txFrame_{};
    TxWire txWire_{};
};

} // namespace zt
