#pragma once

// The program's live screens compared with golden screenshots in tests/fixtures/app/, and the
// same log replayed to its last position: the steps the live programs' tests share, whatever
// their receiver.

#include "link/packet_ids.h"
#include "link/replay_reader.h"
#include "tests/support/zt_process.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace zt::test {

inline const std::string APP_FIXTURES = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/app/";

// Whether the run's screenshot is the golden one, pixel for pixel; with ZT_REGENERATE_GOLDEN
// set, the screenshot becomes the golden file instead.
inline bool sameAsGolden(const ZtProcess& zt, const std::string& shot, const std::string& golden) {
    const std::string path = APP_FIXTURES + golden;
    if (std::getenv("ZT_REGENERATE_GOLDEN")) {
        std::filesystem::copy_file(zt.folder().file(shot), path,
                                   std::filesystem::copy_options::overwrite_existing);
        return true;
    }
    const auto image = zt.shot(shot);
    const auto expected = readScreenshot(path);
    return image && expected && *image == *expected;
}

// The position records of a log: how many, and the record number of the last (0 for none).
struct LogPositions {
    int count = 0;
    int lastRecord = 0;
};

inline LogPositions positionsOf(const std::string& log) {
    LogPositions positions;
    ReplayReader replay;
    if (!replay.open(log))
        return positions;
    RxFrame rx{};
    std::uint8_t id = 0;
    while (replay.readReplayPacket(rx, id) == 0) {
        if (id == PacketId::position) {
            ++positions.count;
            positions.lastRecord = replay.recordCount();
        }
    }
    return positions;
}

// The live run's log replayed in a run of its own with the same ZT.INI, Jump To its last
// position: whether the screen is the golden one.
inline bool replaysToGolden(const ZtProcess& live, const std::string& ini,
                            const std::string& golden) {
    const int last = positionsOf(live.folder().file("ZT.LOG")).lastRecord;
    EXPECT_GT(last, 0) << "no position in the log";
    ZtProcess replay;
    replay.folder().write("ZT.INI", ini);
    std::filesystem::copy_file(live.folder().file("ZT.LOG"), replay.folder().file("ZT.LOG"));
    EXPECT_EQ(replay.run("menu Options/Replay\nmenu Control/Jump To...\ntext " +
                         std::to_string(last) +
                         "\nkey Enter\nwait 200\nshot replay.png\nmenu File/Quit\n"),
              0)
        << replay.output();
    return sameAsGolden(replay, "replay.png", golden);
}

// Waits up to 30 s for a file of the folder to hold `text`, as a peer on the line waits for the
// program to be ready for it.
inline bool waitForText(const TempFolder& folder, const std::string& file,
                        const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (folder.read(file).find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

} // namespace zt::test
