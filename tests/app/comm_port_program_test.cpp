// A ZT.INI that names the receiver's device by its path, in the real program with the
// simulator on a pseudo-terminal: Go opens that device with nothing set in the environment,
// and Save writes the line back as it was read.

#include "tests/support/zt_process.h"
#include "tools/zt-sim/simulator_process.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zt {
namespace {

TEST(CommPortProgram, ADevicePathInZtIniIsTheDeviceGoOpens) {
    test::ZtProcess zt(ClockKind::REAL);
    sim::SimulatorProcess sim(std::string(ZT_BIN_DIR) + "/zt-sim", {"--interval=100"});
    ASSERT_FALSE(sim.device().empty()) << sim.firstLine();
    const std::string commPort = "CommPort=" + sim.device() + ",9600,N,8,1\n";
    zt.folder().write("ZT.INI", commPort);
    // COM1 names no device, so only the path can reach the simulator.
    const std::string environment = "ZT_COM1=" + zt.folder().file("no-such-tty");
    ASSERT_EQ(zt.run("menu Control/Go\nwait 1500\nmenu Control/Stop\n"
                     "menu Options/Plot...\nkey alt+s\nkey Esc\nmenu File/Quit\n",
                     "", environment),
              0)
        << zt.output();
    EXPECT_EQ(sim.stop(), 0);
    EXPECT_EQ(zt.trace().find("box \"ERROR\""), std::string::npos) << zt.trace();
    EXPECT_GT(std::filesystem::file_size(zt.folder().file("ZT.LOG")), 0u) << "the live log";
    const std::string saved = zt.folder().read("ZT.INI");
    EXPECT_EQ(saved.substr(0, saved.find('\n') + 1), commPort);
}

} // namespace
} // namespace zt
