// The real program, headless, replaying a short log made for the purpose: screenshots of its
// data windows after the first packets of each kind, compared with golden screenshots.
//
// The golden files are tests/fixtures/screen/*.png. After an intended change of what the data
// windows look like, write them anew with
//     ZT_REGENERATE_GOLDEN=1 ctest --test-dir build-check -R DataWindowsGolden
// and look at them before committing them.

#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace zt {
namespace {

const std::string FIXTURES = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/screen";

// The data windows stand in the right part of the screen, beside the plot; only that part is
// compared, so that a change of the plot or of the menu bar's left end leaves these files be.
constexpr int COMPARED_LEFT = 420;

// Jump To the next record shows that record: records 1 to 3 are the first date and time,
// channel status and position packets, record 4 a position in the other hemispheres. A shot
// is taken after records 3 and 4.
struct Shot {
    const char* file;
    int record;
};
constexpr Shot SHOTS[] = {{"data_windows_record3.png", 3}, {"data_windows_record4.png", 4}};

std::string jumpTo(int record) {
    return "menu Control/Jump To...\ntext " + std::to_string(record) + "\nkey Enter\n";
}

std::string replayScript() {
    std::string script = "menu Options/Replay\n" + jumpTo(1) + jumpTo(2);
    for (const Shot& shot : SHOTS) {
        // The replay gauge is recomputed at most once a second: each shot's jump comes after
        // one, so that the shot shows the gauge of its record.
        script += "wait 1100\n" + jumpTo(shot.record) + "shot " + shot.file + "\n";
    }
    return script + "menu File/Quit\n";
}

// How the compared part differs, or nothing.
std::string difference(const test::ScreenshotImage& actual, const test::ScreenshotImage& golden) {
    if (actual.width != golden.width || actual.height != golden.height)
        return "the size differs";
    int count = 0;
    std::string first;
    for (int y = 0; y < actual.height; ++y)
        for (int x = COMPARED_LEFT; x < actual.width; ++x)
            if (actual.at(x, y) != golden.at(x, y) && count++ == 0)
                first = std::to_string(x) + "," + std::to_string(y);
    return count ? std::to_string(count) + " pixels differ, the first at " + first : "";
}

TEST(DataWindowsGolden, ReplayedPacketsShowTheirValues) {
    test::ZtProcess zt;
    std::filesystem::copy_file(FIXTURES + "/data_windows.log",
                               zt.folder().file("data_windows.log"));
    ASSERT_EQ(zt.run(replayScript(), "data_windows.log"), 0) << zt.output() << zt.trace();
    const std::string trace = zt.trace();
    EXPECT_NE(trace.find("input \"Go To Record Number\" -> \"4\""), std::string::npos) << trace;
    EXPECT_EQ(trace.find("box "), std::string::npos) << trace; // no message on the way

    const bool regenerate = std::getenv("ZT_REGENERATE_GOLDEN") != nullptr;
    for (const Shot& shot : SHOTS) {
        SCOPED_TRACE(shot.file);
        const std::string golden = FIXTURES + "/" + shot.file;
        if (regenerate)
            std::filesystem::copy_file(zt.folder().file(shot.file), golden,
                                       std::filesystem::copy_options::overwrite_existing);
        const auto actual = zt.shot(shot.file);
        const auto expected = test::readScreenshot(golden);
        ASSERT_TRUE(actual) << "no screenshot";
        ASSERT_TRUE(expected) << "no golden file " << golden;
        if (const std::string diff = difference(*actual, *expected); !diff.empty()) {
            const auto kept = std::filesystem::temp_directory_path() / shot.file;
            std::filesystem::copy_file(zt.folder().file(shot.file), kept,
                                       std::filesystem::copy_options::overwrite_existing);
            ADD_FAILURE() << diff << "; this run's screenshot is kept as " << kept
                          << " (tests/fixtures/screen/README.md says how to renew the file)";
        }
    }
}

// At 640 x 350 the lines have no blank pixel rows between them: the Channel Data separator
// must still run unbroken between its groups, and the Status gauge's frame must stay whole
// above the Throttle row.
TEST(DataWindowsSmallScreen, TheSeparatorAndTheGaugeFrameStayClearOfTheRowsBelow) {
    test::ZtProcess zt;
    std::filesystem::copy_file(FIXTURES + "/data_windows.log",
                               zt.folder().file("data_windows.log"));
    const std::string script = "menu Options/Replay\n" + jumpTo(1) + jumpTo(2) + "wait 1100\n" +
                               jumpTo(4) + "shot small.png\nmenu File/Quit\n";
    ASSERT_EQ(zt.run(script, "data_windows.log", "ZT_SCREEN=640x350"), 0) << zt.trace();
    const auto shot = zt.shot("small.png");
    ASSERT_TRUE(shot);
    ASSERT_EQ(shot->height, 350);
    constexpr std::uint32_t DARK_GREY = 0x555555, LIGHT_GREY = 0xAAAAAA, WHITE = 0xFFFFFF;
    constexpr std::uint32_t BLACK = 0x000000;
    const auto runOf = [&](int y, int left, int right, std::uint32_t colour) {
        for (int x = left; x <= right; ++x)
            if (shot->at(x, y) != colour)
                return false;
        return true;
    };

    // The Channel Data window's content spans x 430-630. Its separator is a dark grey and a
    // white line with a blank row of the window's background below them (the windows' edges
    // on the dark grey desktop have no such row).
    int separators = 0;
    for (int y = 120; y < 290; ++y)
        if (runOf(y, 430, 630, DARK_GREY) && runOf(y + 1, 430, 630, WHITE) &&
            runOf(y + 2, 430, 630, LIGHT_GREY))
            ++separators;
    EXPECT_EQ(separators, 1) << "the separator's lines are cut by the text rows around them";

    // The gauge is framed in black (statcolor), 61 pixels wide, right of "File Use:".
    std::vector<int> frameRows;
    for (int y = 300; y < 350; ++y)
        if (runOf(y, 542, 602, BLACK))
            frameRows.push_back(y);
    ASSERT_EQ(frameRows.size(), 2u) << "the gauge's frame lost its top or bottom line";
    EXPECT_EQ(frameRows[1] - frameRows[0], 8) << "the frame keeps to its 9-pixel line";
}

} // namespace
} // namespace zt
