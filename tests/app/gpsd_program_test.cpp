// The real program, headless, as a client of a real gpsd that gpsfake feeds the sentences of a
// moving receiver: its log holds gpsd's fixes with their altitude, speed and heading, and the
// reports beside it.

#include "tests/support/gpsfake_process.h"
#include "tests/support/moving_receiver.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

namespace zt {
namespace {

// What a command prints on its standard output.
std::string outputOf(const std::string& command) {
    std::string out;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()) != nullptr)
        out += buffer;
    return out;
}

TEST(GpsdProgram, LiveFromGpsdFedByGpsfake) {
    const std::uint16_t port = test::freePort();
    test::GpsfakeProcess gpsfake(
        std::string(ZT_SOURCE_DIR) + "/tests/fixtures/nmea/bu353-glonass.log", port);
    ASSERT_TRUE(gpsfake.ready());
    test::ZtProcess zt(ClockKind::REAL);
    zt.folder().write("ZT.INI", "CommPort=COM1\nLatCenter=N  55 41 11.80\n"
                                "LonCenter=E  37 37 17.60\nLatWidth=100\nLonWidth=100\n"
                                "AltCenter=66\nAltWidth=10\n");
    ASSERT_EQ(zt.run("menu Control/Go\nwait 6000\nshot gpsd.png\nmenu Control/Stop\n"
                     "menu File/Quit\n",
                     "", "ZT_RECEIVER=GPSD,localhost:" + std::to_string(port)),
              0)
        << zt.output();
    ASSERT_TRUE(zt.shot("gpsd.png"));
    // gpsd's fixes of the capture: altitude 66.2 m above mean sea level, moving slowly.
    const std::string dump =
        outputOf(std::string(ZT_BIN_DIR) + "/zt-log dump '" + zt.folder().file("ZT.LOG") + "'");
    EXPECT_NE(dump.find("alt 66.200 m  speed 0."), std::string::npos) << dump.substr(0, 2000);
    EXPECT_NE(dump.find("lat 55.68"), std::string::npos);
    EXPECT_EQ(zt.folder().read("ZT.nmea").rfind("{\"class\":\"VERSION\"", 0), 0u);
}

} // namespace
} // namespace zt
