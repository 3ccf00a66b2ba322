/*
 * Checks splitting a text into tokens and reading numbers from them. TextTokens keeps its place
 * between calls, so each next() goes on where the last one stopped and answers nullopt at the end.
 * The number readers take as much of the start of a token as forms a number and answer no value
 * when there is none.
 */
#include "common/text_tokens.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace zt {
namespace {

TEST(TextTokens, SkipsLeadingDelimitersAndSplitsAtOne) {
    struct Case {
        const char* text;
        const char* delimiters;
        std::vector<std::string> tokens;
    } cases[] = {
        {"a,,b", ",", {"a", "b"}},
        {",,a,", ",", {"a"}},
        {"", ",", {}},
        {",,,", ",", {}},
        {"NavInt= 5 ! five\n", "=\n", {"NavInt", " 5 ! five"}},
        {"x y\tz", " ", {"x", "y\tz"}},
    };
    for (const auto& c : cases) {
        TextTokens tokens(c.text);
        std::vector<std::string> got;
        while (auto t = tokens.next(c.delimiters))
            got.emplace_back(*t);
        EXPECT_EQ(got, c.tokens) << c.text;
    }
    TextTokens changing("COM1,9600 rest");
    EXPECT_EQ(changing.next(", "), "COM1");
    // The first call used up the comma after COM1; the blank no longer separates, so it stays
    // inside the token.
    EXPECT_EQ(changing.next(","), "9600 rest"); // each call has its own delimiters
    EXPECT_EQ(changing.next(","), std::nullopt);
}

TEST(TextTokens, NumbersAreReadFromTheStartOfTheToken) {
    struct Real {
        const char* text;
        std::optional<double> value;
    } reals[] = {
        {"5", 5.0},         {" \t7.25", 7.25}, {"+5", 5.0},
        {"-.5e-2", -0.005}, {"5.", 5.0},       {".5", 0.5},
        {"1e5", 1e5},       {"1e", 1.0},       {"12abc", 12.0},
        {"0x10", 0.0},      {"abc", {}},       {"", {}},
        {".", {}},          {"-", {}},         {"nan", {}},
        {"inf", {}},        {"1e999", {}},     {"2.00375e+07", 2.00375e7},
    };
    // "1e" reads as 1 because an exponent without digits is not taken, and "0x10" stops at the x.
    // 1e999 is beyond a double and gives no value instead of infinity.
    for (const auto& r : reals)
        EXPECT_EQ(tokenReal(r.text), r.value) << r.text;

    struct Integer {
        const char* text;
        std::optional<long long> value;
    } integers[] = {
        {"42", 42},
        {"-1", -1},
        {" +3", 3},
        {"5.9", 5},
        {"9x", 9},
        {"x9", {}},
        {"", {}},
        {"-", {}},
        {"99999999999999999999", {}},
        {"-9223372036854775808", std::numeric_limits<long long>::min()},
    };
    // Reading stops at the point, so "5.9" gives 5 without rounding. A number too large gives no
    // value, while the lowest long long still fits.
    for (const auto& i : integers)
        EXPECT_EQ(tokenInteger(i.text), i.value) << i.text;
}

} // namespace
} // namespace zt
