// A first start in an empty folder, as the desktop entry makes one, in the real program run
// headless with scripts: Go asks for the receiver's port instead of failing on a log to replay,
// and goes live on the port chosen.

#include "tests/support/golden_screen.h"
#include "tests/support/zt_process.h"
#include "tools/zt-sim/simulator_process.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace zt {
namespace {

TEST(FirstStartProgram, GoAsksForThePortAndGoesLiveOnTheOneChosen) {
    test::ZtProcess zt(ClockKind::REAL);
    sim::SimulatorProcess sim(std::string(ZT_BIN_DIR) + "/zt-sim", {"--interval=100"});
    ASSERT_FALSE(sim.device().empty()) << sim.firstLine();
    const std::string environment =
        "ZT_COM1=" + zt.folder().file("no-such-tty") + " ZT_COM2=" + sim.device();
    // COM2, the simulator, chosen with the Port list's right arrow.
    ASSERT_EQ(zt.run("menu Control/Go\nkey alt+p\nkey Right\nkey Enter\nwait 1500\n"
                     "menu Control/Stop\nmenu File/Quit\n",
                     "", environment),
              0)
        << zt.output();
    EXPECT_EQ(sim.stop(), 0);
    const std::string trace = zt.trace();
    EXPECT_NE(trace.find("menu \"Control\" \"Go\"\ndialog \"Choose the Receiver's Port\" -> 4\n"
                         "menu \"Control\" \"Stop\"\n"),
              std::string::npos)
        << trace;
    EXPECT_EQ(trace.find("box "), std::string::npos) << trace;
    EXPECT_GT(std::filesystem::file_size(zt.folder().file("ZT.LOG")), 0u) << "the live log";
}

// Cancel leaves the program as it was: nothing opened, nothing said, Go still there to choose.
TEST(FirstStartProgram, CancellingTheQuestionLeavesGoAsItWas) {
    test::ZtProcess zt;
    ASSERT_EQ(zt.run("menu Control/Go\nkey Esc\nmenu Control/Go\nkey Esc\nmenu File/Quit\n"), 0)
        << zt.output();
    EXPECT_EQ(zt.trace(), "menu \"Control\" \"Go\"\ndialog \"Choose the Receiver's Port\" -> 5\n"
                          "menu \"Control\" \"Go\"\ndialog \"Choose the Receiver's Port\" -> 5\n"
                          "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
    EXPECT_FALSE(std::filesystem::exists(zt.folder().file("ZT.LOG")));
}

// The question at Go, pixel for pixel: the title saying what is missing, the port's own row
// and the receiver on the port beside the stop bits, as ZT.INI set them.
TEST(FirstStartProgram, TheQuestionMatchesItsGoldenFile) {
    test::ZtProcess zt;
    zt.folder().write("ZT.INI", "CommPort=NO,4800\nReceiver=NMEA\n");
    ASSERT_EQ(zt.run("menu Control/Go\nshot question.png\nkey Esc\nmenu File/Quit\n"), 0)
        << zt.output();
    EXPECT_TRUE(test::sameAsGolden(zt, "question.png", "receiver_question.png"));
}

// A log there to replay is replayed, ZT.INI or not; and in Replay mode a missing log is said
// to be missing, as the user asked for it.
TEST(FirstStartProgram, ALogToReplayOrReplayModeAsksNothing) {
    {
        test::ZtProcess zt;
        ASSERT_EQ(zt.run("menu Options/Replay\nmenu Control/Go\nkey Enter\nmenu File/Quit\n"), 0)
            << zt.output();
        EXPECT_NE(zt.trace().find("box \"ERROR\" \"Opening log file: (ZT.LOG)"), std::string::npos)
            << zt.trace();
        EXPECT_EQ(zt.trace().find("dialog "), std::string::npos) << zt.trace();
    }
    {
        test::ZtProcess zt;
        const std::string write = std::string(ZT_BIN_DIR) +
                                  "/zt-sim --write-log=" + zt.folder().file("ZT.LOG") +
                                  " --records=50 >/dev/null";
        ASSERT_EQ(std::system(write.c_str()), 0);
        ASSERT_EQ(zt.run("menu Control/Go\nwait 500\nmenu Control/Stop\nmenu File/Quit\n"), 0)
            << zt.output();
        EXPECT_EQ(zt.trace(), "menu \"Control\" \"Go\"\nmenu \"Control\" \"Stop\"\n"
                              "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
    }
}

} // namespace
} // namespace zt
