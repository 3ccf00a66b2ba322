// The Options menu's Serial I/F... dialog in the real program, run headless with scripts: what
// Okay stores shows in ZT.INI as the Plot dialog's Save writes it, and in the port the link
// opens.

#include "tests/support/golden_screen.h"
#include "tests/support/zt_process.h"
#include "tools/zt-sim/simulator_process.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zt {
namespace {

using test::ZtProcess;

const std::string SAVE_INI = "menu Options/Plot...\nkey alt+s\nkey Esc\n";

std::string commPortLine(const std::string& ini) {
    const std::size_t at = ini.find("CommPort=");
    return at == std::string::npos ? "" : ini.substr(at, ini.find('\n', at) - at);
}

TEST(SerialDialogProgram, OkayWritesBackTheValuesTheListsShow) {
    struct Case {
        const char* commPort;
        const char* keys;
        const char* saved;
    };
    const Case cases[] = {
        // Unchanged: the same values come back.
        {"COM1,9600,N,8,1", "", "CommPort=COM1,9600,N,8,1"},
        // Rates the list lacks show and stay; stop bits 0 show as 1; the lower-case parity
        // letter of the file is stored in upper case.
        {"COM1,300,e,8,0", "", "CommPort=COM1,300,E,8,1"},
        {"COM1,115200,N,7,1", "", "CommPort=COM1,115200,N,7,1"},
        {"COM3,4800,o,7,3", "", "CommPort=COM3,4800,O,7,2"},
        // Stepping: 38400 baud, 2 stop bits, no parity.
        {"COM1,9600,e,8,1", "key Left\nkey Left\nkey Tab\nkey Right\nkey Tab\nkey Left\nkey Left\n",
         "CommPort=COM1,38400,N,8,2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.commPort);
        ZtProcess zt;
        zt.folder().write("ZT.INI", std::string("CommPort=") + c.commPort + "\n");
        ASSERT_EQ(zt.run(std::string("menu Options/Serial I/F...\n") + c.keys + "key Enter\n" +
                         SAVE_INI + "menu File/Quit\n"),
                  0)
            << zt.output();
        EXPECT_EQ(commPortLine(zt.folder().read("ZT.INI")), c.saved);
        EXPECT_NE(zt.trace().find("dialog \"Serial Interface\" -> 4\n"), std::string::npos);
    }
}

TEST(SerialDialogProgram, CancelChangesNothing) {
    ZtProcess zt;
    zt.folder().write("ZT.INI", "CommPort=COM2,300,e,8,0\n");
    ASSERT_EQ(zt.run("menu Options/Serial I/F...\nkey Right\nkey alt+p\nkey Right\nkey Esc\n" +
                     SAVE_INI + "menu File/Quit\n"),
              0)
        << zt.output();
    EXPECT_EQ(commPortLine(zt.folder().read("ZT.INI")), "CommPort=COM2,300,E,8,0");
}

// COM1 names no device and COM2 the simulator: after COM2 is chosen the link opens it, and
// Save writes the port in use.
TEST(SerialDialogProgram, ChoosingCom2ChangesThePortTheLinkOpensAndSaveWrites) {
    ZtProcess zt(ClockKind::REAL);
    sim::SimulatorProcess sim(std::string(ZT_BIN_DIR) + "/zt-sim", {"--interval=100"});
    ASSERT_FALSE(sim.device().empty()) << sim.firstLine();
    zt.folder().write("ZT.INI", "CommPort=COM1,9600,N,8,1\n");
    const std::string environment =
        "ZT_COM1=" + zt.folder().file("no-such-tty") + " ZT_COM2=" + sim.device();
    ASSERT_EQ(zt.run("menu Control/Go\nkey Enter\nmenu Options/Serial I/F...\nkey alt+p\n"
                     "key Right\nkey Enter\n" +
                         SAVE_INI + "menu Control/Go\nwait 1500\nmenu File/Quit\n",
                     "", environment),
              0)
        << zt.output();
    EXPECT_EQ(sim.stop(), 0);
    const std::string trace = zt.trace();
    EXPECT_NE(trace.find("menu \"Control\" \"Go\"\nbox \"ERROR\" \"Open port error: Invalid "
                         "port. (" +
                         zt.folder().file("no-such-tty") + ")\"\n"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("dialog \"Plot Options\" -> 15\nmenu \"Control\" \"Go\"\nmenu \"File\" "
                         "\"Quit\"\n"),
              std::string::npos)
        << trace;
    EXPECT_GT(std::filesystem::file_size(zt.folder().file("ZT.LOG")), 0u) << "the live log";
    EXPECT_EQ(commPortLine(zt.folder().read("ZT.INI")), "CommPort=COM2,9600,N,8,1");
}

// The dialog pixel for pixel with a device path configured that is not present here: it
// stands in the port's own row, without its folder and cut to fit.
TEST(SerialDialogProgram, ADevicePathMatchesItsGoldenFile) {
    ZtProcess zt;
    zt.folder().write("ZT.INI", "CommPort=/dev/serial/by-id/usb-GNSS_Receiver_USB-if00,4800\n");
    ASSERT_EQ(zt.run("menu Options/Serial I/F...\nshot serial.png\nkey Esc\nmenu File/Quit\n"), 0)
        << zt.output();
    EXPECT_TRUE(test::sameAsGolden(zt, "serial.png", "serial_device_path.png"));
}

} // namespace
} // namespace zt
