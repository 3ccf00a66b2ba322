// A log as replay and zt-log read it: the scan's items cover the file once, in order, a copy
// cut short gives the same whole records up to the cut, and a replay that passes over only a
// few bytes of junk a call meets the same records in the same places.
//
// The input's first two bytes choose the cut and that replay's limit; the rest is the log.

#include "tests/fuzz/fuzz_files.h"
#include "tools/zt-log/log_scan.h"

#include <tuple>
#include <vector>

namespace {

// What each read of a replay met, the reads that paused at `limit` left out (0: no limit).
std::vector<std::tuple<int, int, int, std::int64_t, std::int64_t>>
replaySteps(const std::string& path, std::int64_t limit) {
    zt::ReplayReader reader;
    zt::fuzz::expect(reader.open(path), "the log does not open for replay");
    zt::RxFrame rx{};
    std::vector<std::tuple<int, int, int, std::int64_t, std::int64_t>> steps;
    for (int result = 0; result == 0 || result == zt::READ_PAUSED;) {
        std::uint8_t id = 0;
        result =
            limit > 0 ? reader.readReplayPacket(rx, id, limit) : reader.readReplayPacket(rx, id);
        if (result != zt::READ_PAUSED)
            steps.emplace_back(result, id, static_cast<int>(reader.lastSkip()),
                               reader.recordOffset(), reader.offset());
    }
    return steps;
}

std::vector<zt::ztlog::LogItem> scan(const std::string& path, std::int64_t size) {
    using namespace zt::ztlog;
    LogScan reader;
    zt::fuzz::expect(reader.open(path, zt::CaptureKind::log), "the log does not open");
    std::vector<LogItem> items;
    std::int64_t covered = 0;
    for (;;) {
        LogItem item = reader.next();
        zt::fuzz::expect(item.kind != ItemKind::readFailure, "the log cannot be read");
        if (item.kind == ItemKind::end)
            break;
        zt::fuzz::expect(item.offset == covered && item.length > 0,
                         "item at " + std::to_string(item.offset) + " where " +
                             std::to_string(covered) + " was due");
        covered += item.length;
        zt::fuzz::expect(covered <= size, "an item beyond the end of the file");
        items.push_back(item);
    }
    zt::fuzz::expect(covered == size, "the items cover " + std::to_string(covered) + " of " +
                                          std::to_string(size) + " bytes");
    return items;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zt::ztlog;
    if (size < 2)
        return 0;
    const std::string_view log = zt::fuzz::textOf(data + 2, size - 2);
    const std::size_t cut = log.empty() ? 0 : (data[0] | data[1] << 8) % (log.size() + 1);

    const std::string path = zt::fuzz::scratchFile("ZT.LOG", log);
    const auto whole = scan(path, log.size());
    zt::fuzz::expect(replaySteps(path, 1 + data[1] % 16) == replaySteps(path, 0),
                     "a replay with a limit meets other records");
    const auto cutShort = scan(zt::fuzz::scratchFile("CUT.LOG", log.substr(0, cut)), cut);
    std::size_t n = 0;
    for (const LogItem& item : whole) {
        if (item.offset + item.length > static_cast<std::int64_t>(cut))
            break;
        if (item.kind != ItemKind::record)
            continue;
        while (n < cutShort.size() && cutShort[n].kind != ItemKind::record)
            ++n;
        zt::fuzz::expect(n < cutShort.size(),
                         "the cut log lost the record at " + std::to_string(item.offset));
        const LogItem& same = cutShort[n++];
        zt::fuzz::expect(same.offset == item.offset && same.length == item.length &&
                             same.id == item.id && same.damage == item.damage,
                         "the record at " + std::to_string(item.offset) +
                             " reads otherwise in the cut log");
    }
    return 0;
}
