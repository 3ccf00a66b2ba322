#include "common/format_text.h"

#include <gtest/gtest.h>

#include <string>

namespace zt {
namespace {

// Texts of every length come out whole: those that fit the formatter's first buffer and those
// that need a second pass.
TEST(FormatText, TextsOfEveryLengthComeOutWhole) {
    EXPECT_EQ(formatText("%-8ld", 42L), "42      ");
    EXPECT_EQ(formatText("%s", ""), "");
    for (int length : {1, 126, 127, 128, 129, 300}) {
        SCOPED_TRACE(length);
        const std::string text(static_cast<std::size_t>(length), 'x');
        EXPECT_EQ(formatText("%s", text.c_str()), text);
        EXPECT_EQ(formatText("%*d", length, 7), std::string(length - 1, ' ') + "7");
    }
}

} // namespace
} // namespace zt
