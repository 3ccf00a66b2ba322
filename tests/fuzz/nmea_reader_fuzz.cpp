// The NMEA 0183 reader fed a receiver's bytes in chunks of every size: every record it makes is
// one the dispatch takes, a position on the globe with details a fix can have.
//
// The input's first byte seeds the chunk sizes; the rest is the line.

#include "link/fix_records.h"
#include "link/nmea/nmea_reader.h"
#include "link/packet_dispatch.h"
#include "link/packet_ids.h"
#include "tests/fuzz/fuzz_files.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zt;
    if (size < 1)
        return 0;
    std::uint32_t seed = data[0] * 2654435761u + 1;
    PacketDispatch dispatch([](WindowRecord&) {});
    FixRecords records([&](std::uint8_t id, const RxFrame& record, int length) {
        fuzz::expect(length >= record[2] + 6 && length <= RX_FRAME_SIZE,
                     "a record longer than its buffer");
        fuzz::expect(dispatch.dispatchPacket(id, record), "a record the dispatch refuses");
        if (id == PacketId::position)
            fuzz::expect(dispatch.fixDetails() != nullptr, "a position without its details");
    });
    NmeaReader reader(records);
    for (std::size_t arrived = 1; arrived < size;) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t chunk = std::min<std::size_t>(1 + (seed >> 16) % 300, size - arrived);
        reader.feed(data + arrived, chunk);
        arrived += chunk;
    }
    reader.flush();
    return 0;
}
