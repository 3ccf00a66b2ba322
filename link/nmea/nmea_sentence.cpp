/*
 * Takes a line apart without copying: talker, type and fields are views into the caller's
 * characters and last only as long as those do. Checksum, address and fields are checked in that
 * order, so a refused line may leave the sentence partly filled. Building a line uses the same
 * checksum as parsing.
 */
#include "link/nmea/nmea_sentence.h"

#include <cstdio>

namespace zt {
namespace {

int hexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

bool isUpperAlphanumeric(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Checks the body between '$' and '*' against the two hex digits after the '*'.
bool checksumMatches(std::string_view body, std::string_view digits) {
    if (digits.size() != 2)
        return false;
    const int high = hexDigit(digits[0]);
    const int low = hexDigit(digits[1]);
    if (high < 0 || low < 0)
        return false;
    // "4A" gives 4 * 16 + 10 = 74.
    return nmeaChecksum(body) == high * 16 + low;
}

} // namespace

std::uint8_t nmeaChecksum(std::string_view body) {
    std::uint8_t sum = 0;
    for (char c : body)
        sum ^= static_cast<std::uint8_t>(c);
    return sum;
}

std::string nmeaLine(std::string_view body) {
    // Holds '*', two digits, CR, LF and the terminating null: six characters.
    char checksum[8];
    std::snprintf(checksum, sizeof checksum, "*%02X\r\n", nmeaChecksum(body));
    std::string line = "$";
    line.append(body);
    line.append(checksum);
    return line;
}

bool parseNmeaSentence(std::string_view line, NmeaSentence& sentence) {
    // Set before the first return, as callers read it after a refusal too.
    sentence.checksum = NmeaChecksum::absent;
    if (line.empty() || line[0] != '$')
        return false;
    for (char c : line) {
        // Where char is signed, bytes from 0x80 up are negative and fail the first test; elsewhere
        // they fail the second.
        if (c < 0x20 || c > 0x7E)
            return false;
    }
    std::string_view body = line.substr(1);
    if (const std::size_t star = body.find('*'); star != std::string_view::npos) {
        if (!checksumMatches(body.substr(0, star), body.substr(star + 1))) {
            sentence.checksum = NmeaChecksum::wrong;
            return false;
        }
        sentence.checksum = NmeaChecksum::matching;
        body = body.substr(0, star);
    }

    const std::size_t comma = body.find(',');
    const std::string_view address = body.substr(0, comma);
    if (address.size() != 5 || address[0] == 'P')
        return false;
    for (char c : address) {
        if (!isUpperAlphanumeric(c))
            return false;
    }
    sentence.talker = address.substr(0, 2);
    sentence.type = address.substr(2);
    sentence.fieldCount = 0;
    if (comma == std::string_view::npos)
        return true;

    std::string_view rest = body.substr(comma + 1);
    for (;;) {
        // Tested before the store, so a 25th field refuses the line instead of writing past the
        // array.
        if (sentence.fieldCount == NMEA_FIELD_MAX)
            return false;
        const std::size_t next = rest.find(',');
        // Empty fields keep their place: "A,,B" gives three, and a trailing comma gives an empty
        // last one.
        sentence.fields[sentence.fieldCount++] = rest.substr(0, next);
        if (next == std::string_view::npos)
            return true;
        rest = rest.substr(next + 1);
    }
}

} // namespace zt
