#include "link/native_commands.h"

#include <span>

namespace zt {

int NativeCommands::sendAck(std::uint8_t id) {
    return sendWord(PacketId::ack, id);
}

int NativeCommands::sendCommand(CommandWord command) {
    return sendWord(PacketId::command, static_cast<std::uint16_t>(command));
}

int NativeCommands::sendStreamWord(StreamWord word) {
    return sendWord(PacketId::stream, static_cast<std::uint16_t>(word));
}

int NativeCommands::sendWord(PacketId id, std::uint16_t word) {
    txFrame_.fill(0);
    txFrame_[3] = static_cast<std::uint8_t>(word & 0xFF);
    txFrame_[4] = static_cast<std::uint8_t>(word >> 8);
    const int length = buildWireFrame(txFrame_, idByte(id), 2, txWire_);
    return line_.write(
        std::span<const std::uint8_t>(txWire_).first(static_cast<std::size_t>(length)));
}

} // namespace zt
