/*
 * Reads a number from the start of a token in two steps: a scan marks off the characters that form
 * the number, then std::from_chars converts just those. The scan comes first because from_chars
 * skips no blanks and accepts no plus sign. Both readers share the scanning helpers, and failure
 * is an empty optional.
 */
#include "common/text_tokens.h"

#include <charconv>
#include <cmath>
#include <string>

namespace zt {

namespace {

// Plain comparisons also hold for negative char values, which std::isdigit does not accept.
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips leading blanks and answers whether the number is negative, leaving `pos` at its digits.
bool skipBlanksAndSign(std::string_view text, std::size_t& pos) {
    while (pos < text.size() && isBlank(text[pos]))
        ++pos;
    bool negative = false;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        negative = text[pos++] == '-';
    return negative;
}

std::size_t skipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos;
}

} // namespace

std::optional<double> tokenReal(std::string_view token) {
    std::size_t pos = 0;
    bool negative = skipBlanksAndSign(token, pos);
    std::size_t start = pos;
    std::size_t end = skipDigits(token, pos);
    bool digits = end > start;
    if (end < token.size() && token[end] == '.') {
        std::size_t fractionEnd = skipDigits(token, end + 1);
        // Digits on one side of the point are enough: "5." and ".5" are numbers, "." is not.
        digits = digits || fractionEnd > end + 1;
        end = fractionEnd;
    }
    if (!digits)
        return std::nullopt;
    if (end < token.size() && (token[end] == 'e' || token[end] == 'E')) {
        std::size_t exponent = end + 1;
        if (exponent < token.size() && (token[exponent] == '+' || token[exponent] == '-'))
            ++exponent;
        std::size_t exponentEnd = skipDigits(token, exponent);
        // An exponent counts only with digits: "2e+3" is 2000, but "2e+" reads as 2.
        if (exponentEnd > exponent)
            end = exponentEnd;
    }
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(token.data() + start, token.data() + end, value);
    // For "1e999" from_chars reports out of range and leaves value at 0, so ec decides.
    if (ec != std::errc() || !std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

std::optional<long long> tokenInteger(std::string_view token) {
    std::size_t pos = 0;
    bool negative = skipBlanksAndSign(token, pos);
    std::size_t end = skipDigits(token, pos);
    if (end == pos)
        return std::nullopt;
    // Read the digits with their sign so that the most negative value still fits.
    std::string number;
    if (negative)
        number += '-';
    number.append(token.substr(pos, end - pos));
    long long value = 0;
    auto [ptr, ec] = std::from_chars(number.data(), number.data() + number.size(), value);
    // 9223372036854775808 fails here, but fits with a minus before it.
    if (ec != std::errc())
        return std::nullopt;
    return value;
}

} // namespace zt
