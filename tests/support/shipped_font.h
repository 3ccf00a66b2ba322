#pragma once

#include "platform/toolkit/text/font.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace zt::test {

// A font file that ships with the program (zt.fnt, zt2.fnt), read as the toolkit reads it.
// A file that does not read is a failure of the test; the built-in font then stands in.
inline Font shippedFont(const std::string& name) {
    std::ifstream in(std::string(ZT_DATA_DIR) + "/" + name, std::ios::binary);
    const std::vector<std::uint8_t> block((std::istreambuf_iterator<char>(in)), {});
    std::string error;
    std::optional<Font> font = Font::parse(block, error);
    EXPECT_TRUE(font) << name << ": " << error;
    return font ? *font : Font::builtinDefault();
}

} // namespace zt::test
