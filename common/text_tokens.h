#pragma once

#include <optional>
#include <string_view>

namespace zt {

// Splits a text into tokens the way the configuration and coordinate texts are defined: each
// call skips any leading delimiters, then takes the text up to the next delimiter of the set it
// is given and steps over that one delimiter. Empty fields therefore vanish ("a,,b" has two
// tokens), and each call may use a different delimiter set.
class TextTokens {
  public:
    explicit TextTokens(std::string_view text) : rest_(text) {}

    std::optional<std::string_view> next(std::string_view delimiters) {
        std::size_t start = rest_.find_first_not_of(delimiters);
        if (start == std::string_view::npos) {
            rest_ = {};
            return std::nullopt;
        }
        std::size_t end = rest_.find_first_of(delimiters, start);
        std::string_view token = rest_.substr(start, end - start);
        rest_ = end == std::string_view::npos ? std::string_view{} : rest_.substr(end + 1);
        return token;
    }

    // What no token has taken yet.
    std::string_view rest() const { return rest_; }

  private:
    std::string_view rest_;
};

// The number at the start of a token, read as C's conversions read one: leading blanks are
// skipped, then an optional sign and the digits (for a real also a decimal point and an
// exponent); what follows the number is ignored. Nothing when no number starts the token or
// it does not fit the type.
[[nodiscard]] std::optional<double> tokenReal(std::string_view token);
[[nodiscard]] std::optional<long long> tokenInteger(std::string_view token);

} // namespace zt
