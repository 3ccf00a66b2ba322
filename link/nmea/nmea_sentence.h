#pragma once

// One NMEA 0183 sentence taken apart: its talker, its type and its fields, after the checks that
// decide whether it is taken at all.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zt {

// More fields than any sentence read here has (GSA with its system id has 18).
constexpr std::size_t NMEA_FIELD_MAX = 24;

// What a line said of its checksum.
enum class NmeaChecksum : std::uint8_t { absent, matching, wrong };

struct NmeaSentence {
    NmeaChecksum checksum = NmeaChecksum::absent;
    std::string_view talker; // two letters: GP, GN, GL, GA, GB, BD, GQ, ...
    std::string_view type;   // three letters: RMC, GGA, ...
    std::array<std::string_view, NMEA_FIELD_MAX> fields{};
    std::size_t fieldCount = 0;

    // Field n counted from 1 after the address, as the sentence definitions number them; empty
    // when the sentence is shorter.
    std::string_view field(std::size_t n) const {
        return n >= 1 && n <= fieldCount ? fields[n - 1] : std::string_view{};
    }
};

// Takes apart a line from '$' up to its end (no CR LF). Answers false for a line not to take:
// a character outside printable ASCII, a checksum that does not match (or is not two hex
// digits), an address that is not a talker and a type, a proprietary sentence ($P...), or more
// fields than NMEA_FIELD_MAX. A sentence without a checksum is taken: receivers without one exist.
// `checksum` says what the line's checksum was, whether it was taken or not.
bool parseNmeaSentence(std::string_view line, NmeaSentence& sentence);

// The checksum of the characters between '$' and '*': all of them exclusive-or'ed.
std::uint8_t nmeaChecksum(std::string_view body);

// The line a receiver sends for a body such as "GPGGA,...": '$', the body, '*', the checksum in
// two upper-case hex digits, CR LF.
std::string nmeaLine(std::string_view body);

} // namespace zt
