// The about box's sixteen lines: the title formatted from the receiver and product names and
// the version numbers, the fixed description, and the build's own lines in their places.

#include "app/about_box.h"

#include <gtest/gtest.h>

namespace zt {
namespace {

TEST(AboutBox, SixteenLinesWithTheTitleAndTheFixedTexts) {
    const auto lines = aboutLines();
    EXPECT_EQ(lines[0], "Garmin 45 Zenotrak v0.10");
    const std::pair<int, const char*> fixed[] = {{3, " "},
                                                 {4, "One of a family of real-time GPS receiver"},
                                                 {5, "monitoring and control applications."},
                                                 {6, " "},
                                                 {7, "For more information on this and related"},
                                                 {8, "products, contact:"},
                                                 {9, " "},
                                                 {10, " "},
                                                 {14, " "}};
    for (const auto& [line, text] : fixed)
        EXPECT_EQ(lines[line - 1], text) << "line " << line;
    // The build's lines: the version under the title, three contact lines, two more at the end.
    for (int line : {2, 11, 12, 13, 15, 16}) {
        EXPECT_FALSE(lines[line - 1].empty()) << "line " << line;
        EXPECT_LE(lines[line - 1].size(), 41u) << "line " << line; // no wider than line 4
    }
}

} // namespace
} // namespace zt
