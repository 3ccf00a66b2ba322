#include "link/log_record.h"

#include <array>
#include <cstring>

namespace zt {

int buildLogRecord(std::uint8_t id, const std::uint8_t* data, std::uint8_t size, RxFrame& record) {
    const int checksumAt = size + 3;
    record[0] = DLE;
    record[1] = id;
    record[2] = size;
    std::memcpy(&record[3], data, size);
    record[checksumAt] = frameChecksum(&record[1], size + 2);

    // The wire form of id, size, data and checksum, every DLE doubled; the record keeps as many
    // of its last bytes as it has doubled bytes.
    std::array<std::uint8_t, 2 * RX_FRAME_SIZE> wire{};
    int wireLength = 0;
    for (int i = 1; i <= checksumAt; ++i) {
        wire[static_cast<std::size_t>(wireLength++)] = record[i];
        if (record[i] == DLE)
            wire[static_cast<std::size_t>(wireLength++)] = DLE;
    }
    const int filler = wireLength - checksumAt;
    if (checksumAt + 1 + filler + 2 > RX_FRAME_SIZE)
        return -1;
    std::memcpy(&record[static_cast<std::size_t>(checksumAt + 1)],
                &wire[static_cast<std::size_t>(wireLength - filler)],
                static_cast<std::size_t>(filler));
    int end = checksumAt + 1 + filler;
    record[static_cast<std::size_t>(end++)] = DLE;
    record[static_cast<std::size_t>(end++)] = ETX;
    return end;
}

} // namespace zt
