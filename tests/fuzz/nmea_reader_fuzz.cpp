// The NMEA 0183 reader fed a receiver's bytes in chunks of every size: every record it makes is
// one the dispatch takes, a position on the globe with details a fix can have.
//
// The input's first byte seeds the chunk sizes; the rest is the line. The mutator knows the
// sentences: half its mutations change a single field, and it puts the right checksum back on
// every sentence (but for one mutation in 16, which keeps the checksum test itself fuzzed), so
// that a mutated field reaches its parser instead of falling at the checksum.

#include "link/fix_values.h"
#include "link/nmea/nmea_reader.h"
#include "link/nmea/nmea_sentence.h"
#include "link/packet_dispatch.h"
#include "link/packet_ids.h"
#include "tests/fuzz/fuzz_files.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <random>
#include <vector>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

namespace {

char hexDigit(unsigned value) {
    return "0123456789ABCDEF"[value & 0xF];
}

// Writes each sentence's checksum over the two characters after its '*'.
void recomputeChecksums(std::uint8_t* data, std::size_t size) {
    const std::string_view line = zt::fuzz::textOf(data, size);
    for (std::size_t start = line.find('$'); start != std::string_view::npos;
         start = line.find('$', start + 1)) {
        const std::size_t end = line.find_first_of("$*\r\n", start + 1);
        if (end == std::string_view::npos || line[end] != '*' || end + 2 >= size)
            continue;
        const std::uint8_t sum = zt::nmeaChecksum(line.substr(start + 1, end - start - 1));
        data[end + 1] = static_cast<std::uint8_t>(hexDigit(sum >> 4u));
        data[end + 2] = static_cast<std::uint8_t>(hexDigit(sum));
    }
}

// The longest stretch of a field mutated at once: longer than any field a sentence has.
constexpr std::size_t FIELD_MUTATED_MAX = 32;

// Puts one field of one sentence (the text after a ',' up to the next ',', '*' or line end)
// through the fuzzer's own mutations, so that what changes is a field rather than the line's
// shape. Answers the new size.
std::size_t mutateOneField(std::uint8_t* data, std::size_t size, std::size_t maxSize,
                           std::minstd_rand& random) {
    const std::string_view text = zt::fuzz::textOf(data, size);
    std::vector<std::size_t> commas;
    for (std::size_t at = text.find(','); at != std::string_view::npos; at = text.find(',', at + 1))
        commas.push_back(at);
    if (commas.empty())
        return LLVMFuzzerMutate(data, size, maxSize);
    const std::size_t begin = commas[random() % commas.size()] + 1;
    const std::size_t end =
        std::min({text.find_first_of(",*$\r\n", begin), size, begin + FIELD_MUTATED_MAX});
    const std::size_t room = std::min(FIELD_MUTATED_MAX, maxSize - (size - (end - begin)));
    if (room == 0)
        return LLVMFuzzerMutate(data, size, maxSize);
    std::array<std::uint8_t, FIELD_MUTATED_MAX> field{};
    std::copy(data + begin, data + end, field.begin());
    const std::size_t length = LLVMFuzzerMutate(field.data(), end - begin, room);
    std::memmove(data + begin + length, data + end, size - end);
    std::copy(field.begin(), field.begin() + static_cast<long>(length), data + begin);
    return size - (end - begin) + length;
}

} // namespace

extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size,
                                               std::size_t maxSize, unsigned int seed) {
    std::minstd_rand random(seed);
    if (size > 1 && random() % 2 == 0)
        size = 1 + mutateOneField(data + 1, size - 1, maxSize - 1, random);
    else
        size = LLVMFuzzerMutate(data, size, maxSize);
    if (size > 1 && random() % 16 != 0)
        recomputeChecksums(data + 1, size - 1);
    return size;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace zt;
    if (size < 1)
        return 0;
    std::uint32_t seed = data[0] * 2654435761u + 1;
    PacketDispatch dispatch;
    FixValues records([&](const ReceivedRecord& record) {
        const std::uint8_t id = recordId(record);
        fuzz::expect(dispatch.dispatch(record), "a record the dispatch refuses");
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
