// The live frame reader fed the port's bytes in chunks of every size: every frame it accepts is
// logged as the link logs it, and the log replays frame for frame, byte for byte.
//
// The input's first byte seeds the chunk sizes; the rest is the line.

#include "link/live_reader.h"
#include "link/replay_reader.h"
#include "tests/fuzz/fuzz_files.h"

#include <algorithm>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zt;
    if (size < 1)
        return 0;
    std::uint32_t seed = data[0] * 2654435761u + 1;
    const std::uint8_t* line = data + 1;
    const std::size_t lineSize = size - 1;

    LiveReader reader;
    RxFrame rx{};
    std::vector<std::uint8_t> log;
    std::vector<std::vector<std::uint8_t>> frames; // each accepted frame's plain part
    const LiveReader::FrameDone logFrame = [&](const LiveFrame& frame) {
        fuzz::expect(frame.length >= rx[2] + 6 && frame.length <= RX_FRAME_SIZE,
                     "a frame longer than its buffer");
        fuzz::expect(rx[1] == frame.id, "a frame whose id is not its own");
        log.insert(log.end(), rx.begin(), rx.begin() + frame.length);
        frames.emplace_back(rx.begin(), rx.begin() + rx[2] + 4);
    };
    for (std::size_t arrived = 0; arrived < lineSize;) {
        seed = seed * 1103515245u + 12345u;
        const std::size_t chunk = std::min<std::size_t>(1 + (seed >> 16) % 300, lineSize - arrived);
        reader.take(line + arrived, static_cast<int>(chunk), rx, logFrame);
        arrived += chunk;
    }

    const std::string path = fuzz::scratchFile(
        "ZT.LOG", std::string_view(reinterpret_cast<const char*>(log.data()), log.size()));
    ReplayReader replay;
    fuzz::expect(replay.open(path), "the log does not open");
    for (std::size_t n = 0; n < frames.size(); ++n) {
        std::uint8_t id = 0;
        RxFrame replayed{};
        const int result = replay.readReplayPacket(replayed, id);
        fuzz::expect(result == 0 && id == frames[n][1],
                     "logged frame " + std::to_string(n + 1) + " of " +
                         std::to_string(frames.size()) + " does not replay (result " +
                         std::to_string(result) + ", id " + std::to_string(id) + ")");
        fuzz::expect(std::equal(frames[n].begin(), frames[n].end(), replayed.begin()),
                     "logged frame " + std::to_string(n + 1) + " replays with other bytes");
    }
    std::uint8_t id = 0;
    RxFrame rest{};
    fuzz::expect(replay.readReplayPacket(rest, id) == -1, "the log replays more than was logged");
    return 0;
}
