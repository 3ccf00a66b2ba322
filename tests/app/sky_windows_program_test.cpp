// The real program, headless, replaying the native receiver's log: the View menu opens the
// Sky View, Satellites and Fix windows, which then show the channels' satellites (listed, not
// placed: the receiver gives no azimuth) and the age of the last position.

#include "tests/support/golden_screen.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace zt {
namespace {

std::string jumpTo(int record) {
    return "menu Control/Jump To...\ntext " + std::to_string(record) + "\nkey Enter\n";
}

TEST(SkyWindowsProgram, TheViewMenuOpensTheThreeWindowsWhichShowTheNativeChannels) {
    const std::string fixtures = std::string(ZT_SOURCE_DIR) + "/tests/fixtures/screen/";
    test::ZtProcess zt;
    std::filesystem::copy_file(fixtures + "data_windows.log", zt.folder().file("sky.log"));
    ASSERT_EQ(zt.run("menu Options/Replay\nmenu View/Sky View\nmenu View/Satellites\n"
                     "menu View/Fix\n" +
                         jumpTo(2) + jumpTo(3) + "wait 2000\nshot sky.png\nmenu File/Quit\n",
                     "sky.log"),
              0)
        << zt.output() << zt.trace();
    const std::string trace = zt.trace();
    for (const char* item : {"Sky View", "Satellites", "Fix"})
        EXPECT_NE(trace.find(std::string("menu \"View\" \"") + item + "\""), std::string::npos)
            << item << "\n"
            << trace;
    EXPECT_EQ(trace.find("box "), std::string::npos) << trace;
    EXPECT_TRUE(test::sameAsGolden(zt, "sky.png", "sky_windows_native.png"));
}

} // namespace
} // namespace zt
