// A capture read as zt-log and the program read one, of whatever kind its bytes make it and as
// each kind: every record is whole (its length the one the log record of its id and size has),
// of an id a log holds, and stands at a line inside the file, the lines in file order.

#include "link/capture/capture_kind.h"
#include "link/capture/capture_reader.h"
#include "link/frame.h"
#include "tests/fuzz/fuzz_files.h"

#include <string>

namespace {

void readAll(const std::string& path, zt::CaptureKind kind, std::int64_t size) {
    zt::CaptureReader reader;
    zt::fuzz::expect(reader.open(path, kind), "the capture does not open");
    std::int64_t lastOffset = 0;
    for (zt::CapturedRecord record;;) {
        const zt::CaptureRead read = reader.next(record);
        zt::fuzz::expect(read != zt::CaptureRead::failure, "the capture cannot be read");
        if (read == zt::CaptureRead::end)
            break;
        const zt::KnownPacketSize* known = zt::lookupRecordSize(record.id);
        zt::fuzz::expect(known != nullptr && record.record[1] == record.id &&
                             record.record[2] == known->size,
                         "a record of id " + std::to_string(record.id) + " a log cannot hold");
        zt::fuzz::expect(record.length >= known->size + 6 &&
                             static_cast<std::size_t>(record.length) <= record.record.size(),
                         "a record of length " + std::to_string(record.length));
        zt::fuzz::expect(record.offset >= lastOffset && record.offset < size,
                         "a record at " + std::to_string(record.offset) + " after " +
                             std::to_string(lastOffset));
        lastOffset = record.offset;
    }
    const zt::CaptureCounts& counts = reader.counts();
    zt::fuzz::expect(counts.comments + counts.skipped + counts.reports <= counts.lines,
                     "more lines told than read");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path = zt::fuzz::scratchFile("CAPTURE", zt::fuzz::textOf(data, size));
    const auto bytes = static_cast<std::int64_t>(size);
    (void)zt::captureKindOf(path);
    readAll(path, zt::CaptureKind::nmea, bytes);
    readAll(path, zt::CaptureKind::gpsdJson, bytes);
    return 0;
}
