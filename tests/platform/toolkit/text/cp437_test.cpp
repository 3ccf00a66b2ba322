/*
 * Checks the conversion between UTF-8 and code page 437, where what has no counterpart or is
 * malformed becomes a question mark.
 */
#include "platform/toolkit/text/cp437.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(Cp437, TypedUtf8BecomesThePcCharacterSet) {
    EXPECT_EQ(utf8ToCp437("N 37\xC2\xB0 15'"), "N 37\xF8 15'"); // the degree sign
    EXPECT_EQ(utf8ToCp437("caf\xC3\xA9 \xE2\x95\x94\xE2\x96\x88"), "caf\x82 \xC9\xDB");
    EXPECT_EQ(utf8ToCp437("\xE2\x82\xAC"), "?"); // the euro sign is not in the code page
    // The literal is split because a hex escape would otherwise take the b as another digit.
    EXPECT_EQ(utf8ToCp437("a\xFF"
                          "b\xC3"),
              "a?b?"); // malformed sequences
    // Coming back to the same code proves that no two codes from 1 to 255 share a Unicode
    // character.
    for (int c = 1; c < 256; ++c)
        EXPECT_EQ(unicodeToCp437(cp437ToUnicode(static_cast<std::uint8_t>(c))), c);
    EXPECT_EQ(cp437ToUnicode(0xF8), U'\u00B0');
}

TEST(Cp437, PcTextBecomesUtf8AndComesBackWhole) {
    EXPECT_EQ(cp437ToUtf8("N 37\xF8 15'"), "N 37\xC2\xB0 15'");
    EXPECT_EQ(cp437ToUtf8("\xC9\xDB\x7F"), "\xE2\x95\x94\xE2\x96\x88\xE2\x8C\x82");
    std::string every;
    for (int c = 1; c < 256; ++c)
        every += static_cast<char>(c);
    EXPECT_EQ(utf8ToCp437(cp437ToUtf8(every)), every);
}

} // namespace
} // namespace zt
