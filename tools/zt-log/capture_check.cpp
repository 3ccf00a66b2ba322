/*
 * Reads a whole capture through readCaptureRecords and prints what its CaptureReader counted on
 * the way. The records themselves are dropped: the reader's counts are the result, so they are
 * fetched only after the read has ended.
 */
#include "tools/zt-log/capture_check.h"

#include "tools/zt-log/capture_records.h"

#include <cstdio>
#include <string>

namespace zt::ztlog {
namespace {

// "1 line", "2 lines".
std::string counted(std::uint64_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

void printCount(const char* what, std::uint64_t count) {
    // A zero count prints no line, so a clean capture shows just its totals.
    if (count != 0)
        std::printf("  %-32s %10llu\n", what, static_cast<unsigned long long>(count));
}

} // namespace

std::optional<std::uint64_t> checkCapture(const std::string& file, CaptureKind kind) {
    CaptureReader reader;
    // Answering true for every record keeps the read going to the end; stopping early would leave
    // the counts partial.
    if (!readCaptureRecords(reader, file, kind, [](const CapturedRecord&) { return true; }))
        return std::nullopt;

    const CaptureCounts& lines = reader.counts();
    std::uint64_t refused = 0;
    if (kind == CaptureKind::nmea) {
        const NmeaInputCounts& sentences = reader.sentenceCounts();
        std::printf("%s: %s, %s taken\n", file.c_str(),
                    counted(sentences.lines, "NMEA line").c_str(),
                    counted(sentences.sentences, "sentence").c_str());
        printCount("bad checksum", sentences.badChecksum);
        printCount("checksum cut off", sentences.cutChecksum);
        printCount("not a sentence", sentences.notSentences());
        // Lines that are not sentences are printed but not refused: 2 bad checksums, 1 cut off and
        // 5 such lines give 3.
        refused = sentences.badChecksum + sentences.cutChecksum;
    } else {
        std::printf("%s: %s, %s taken\n", file.c_str(), counted(lines.lines, "line").c_str(),
                    counted(lines.reports, "gpsd report").c_str());
    }
    printCount("comment lines", lines.comments);
    printCount("lines skipped", lines.skipped);
    if (refused == 0)
        std::printf("%s: sound\n", file.c_str());
    else
        std::printf("%s: %s refused\n", file.c_str(), counted(refused, "sentence").c_str());
    return refused;
}

} // namespace zt::ztlog
