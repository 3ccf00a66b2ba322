/*
 * Compares texts byte by byte through tolower; the ending test hands the text's tail to the
 * equality test.
 */
#include "common/letter_case.h"

#include <algorithm>
#include <cctype>

namespace zt {

bool equalIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) ==
               std::tolower(static_cast<unsigned char>(y));
    });
}

bool endsWithIgnoringCase(std::string_view text, std::string_view ending) {
    // The size test comes first: with a longer ending the subtraction would wrap and substr would
    // throw.
    return text.size() >= ending.size() &&
           equalIgnoringCase(text.substr(text.size() - ending.size()), ending);
}

} // namespace zt
