#include "link/native_reader.h"

namespace zt {

void NativeReader::feed(std::span<const std::uint8_t> bytes, std::int64_t /*nowMs*/) {
    frames_.take(bytes.data(), static_cast<int>(bytes.size()), record_,
                 [this](const LiveFrame& frame) {
                     deliver_(NativePacket{frame.id, std::span<const std::uint8_t>(record_).first(
                                                         static_cast<std::size_t>(frame.length))});
                 });
}

} // namespace zt
