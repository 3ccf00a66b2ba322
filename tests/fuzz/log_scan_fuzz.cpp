// A log as replay and zt-log read it: the scan's items cover the file once, in order, and a copy
// cut short gives the same whole records up to the cut.
//
// The input's first two bytes choose the cut; the rest is the log.

#include "tests/fuzz/fuzz_files.h"
#include "tools/zt-log/log_scan.h"

#include <vector>

namespace {

std::vector<zt::ztlog::LogItem> scan(const std::string& path, std::int64_t size) {
    using namespace zt::ztlog;
    LogScan reader;
    zt::fuzz::expect(reader.open(path), "the log does not open");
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

    const auto whole = scan(zt::fuzz::scratchFile("ZT.LOG", log), log.size());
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
