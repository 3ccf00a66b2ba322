#include "screen/message_routines.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(MessageRoutines, FormatsTakeANumberOrATextAsTheirConversionSays) {
    EXPECT_EQ(formatMessage("Open port error: %s", "Invalid port."),
              "Open port error: Invalid port.");
    EXPECT_EQ(formatMessage("COM%d does not exist.", 2), "COM2 does not exist.");
    EXPECT_EQ(formatMessage("Unknown Comm Mode: %x", 0x2a), "Unknown Comm Mode: 2a");
    EXPECT_EQ(formatMessage("%5ld records", 42), "   42 records");
    EXPECT_EQ(formatMessage("[%-6s]", "ab"), "[ab    ]");
    EXPECT_EQ(formatMessage("100%% done, %d left", 3), "100% done, 3 left");
    EXPECT_EQ(formatMessage("No conversion here", 7), "No conversion here");
    EXPECT_EQ(formatMessage("Trailing %", 7), "Trailing %");
    EXPECT_EQ(formatMessage("%s", std::string(300, 'x')), std::string(300, 'x'));
}

} // namespace
} // namespace zt
