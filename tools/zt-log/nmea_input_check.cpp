/*
 * Recognises a file of NMEA sentences by its first bytes, and separately runs a whole file through
 * the NMEA reader to report how the line fared. The two functions share no state and each opens
 * the file for itself. The check feeds raw chunks, leaves the splitting into lines to the reader,
 * discards the fixes it produces and uses only its counts.
 */
#include "tools/zt-log/nmea_input_check.h"

#include "link/frame.h"
#include "link/nmea/nmea_reader.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

namespace zt::ztlog {
namespace {

// How much of the start of a file tells what it holds.
constexpr std::size_t LOOK_BYTES = 4096;

// The reader's records are not wanted here, only its counts.
struct NoRecords final : FixSink {
    void fixDateTime(const DateTimeRecord&) override {}
    void fixPosition(const PositionRecord&, const FixDetailsRecord&) override {}
    void fixChannels(const ChannelRecord&) override {}
    void fixLost() override {}
};

bool isAddressCharacter(char c) {
    // Only capitals and digits pass, so "$gpgga," is not taken for the start of a sentence.
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// '$', five letters or digits and the ',' or '*' after them.
bool startsASentence(std::string_view text) {
    // Seven characters are the least: '$', five for the address and one delimiter, so "$GPGGA,"
    // passes and "$GPGGA" does not. The size is tested first because text[6] is read after it.
    if (text.size() < 7 || text[0] != '$' || (text[6] != ',' && text[6] != '*'))
        return false;
    for (std::size_t i = 1; i < 6; ++i) {
        if (!isAddressCharacter(text[i]))
            return false;
    }
    return true;
}

// "1 line", "2 lines".
std::string counted(std::uint64_t count, const char* noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

void printCount(const char* what, std::uint64_t count) {
    // Kinds that did not occur are left out, so a file without damage prints no lines of zeros.
    if (count != 0)
        std::printf("  %-32s %10llu\n", what, static_cast<unsigned long long>(count));
}

} // namespace

bool holdsNmeaSentences(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::array<char, LOOK_BYTES> start{};
    in.read(start.data(), start.size());
    // A file shorter than the buffer makes read() fail, but gcount still tells how many bytes
    // came. A file that cannot be opened gives 0 and so answers false.
    const std::string_view text(start.data(), static_cast<std::size_t>(in.gcount()));
    // A DLE as the first byte marks a log record, and the file is then not NMEA even if a sentence
    // stands further on.
    if (text.empty() || static_cast<std::uint8_t>(text[0]) == DLE)
        return false;
    for (std::size_t at = text.find('$'); at != std::string_view::npos;
         at = text.find('$', at + 1)) {
        // A '$' that starts no sentence is passed over and the search goes on, so junk or a line
        // cut at the front does no harm.
        if (startsASentence(text.substr(at)))
            return true;
    }
    return false;
}

std::optional<std::uint64_t> checkNmeaInput(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "zt-log: %s: cannot open: %s\n", file.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    NoRecords records;
    NmeaReader reader(records);
    std::array<char, 65536> chunk;
    // The last read usually falls short and fails, yet its bytes must be fed. A file of 70000
    // bytes gives 65536, then 4464, then 0, which ends the loop.
    while (in.read(chunk.data(), chunk.size()) || in.gcount() > 0)
        reader.feed(reinterpret_cast<const std::uint8_t*>(chunk.data()),
                    static_cast<std::size_t>(in.gcount()));
    // Only bad() means an error here, as reaching the end of the file sets the fail bit too.
    if (in.bad()) {
        std::fprintf(stderr, "zt-log: %s: cannot read: %s\n", file.c_str(), std::strerror(errno));
        return std::nullopt;
    }
    // Tells the reader that no more input comes; the counts are read after it so that they cover
    // the end of the file.
    reader.flush();

    const NmeaInputCounts& counts = reader.counts();
    std::printf("%s: %s, %s taken\n", file.c_str(), counted(counts.lines, "NMEA line").c_str(),
                counted(counts.sentences, "sentence").c_str());
    printCount("bad checksum", counts.badChecksum);
    printCount("checksum cut off", counts.cutChecksum);
    printCount("not a sentence", counts.notSentences());
    // Lines that are no sentence are printed but not refused: 3 bad checksums, 1 cut off and 10
    // other lines give 4. An answer of 0 means sound, unlike the empty answer for a file that
    // could not be read.
    const std::uint64_t refused = counts.badChecksum + counts.cutChecksum;
    if (refused == 0)
        std::printf("%s: sound\n", file.c_str());
    else
        std::printf("%s: %s refused\n", file.c_str(), counted(refused, "sentence").c_str());
    return refused;
}

} // namespace zt::ztlog
