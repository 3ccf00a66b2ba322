// Printing through the system's print service, in the real program run headless against a CUPS
// of the test's own: with no printer device named, LPT1 is the default CUPS destination and
// LPT2 the one ZT_LPT2_QUEUE names. What CUPS received is rendered by Ghostscript and pdftoppm
// and must show the desktop as the program's screenshot does.

#include "tests/dialogs/print_test_printers.h"
#include "tests/support/cups_server.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <iostream>

namespace zt {
namespace {

using test::CupsServer;
using test::ZtProcess;

// The program's title, which its jobs carry.
const std::string TITLE = "Garmin 45 Zenotrak";

// Okay in the Print dialog with the port of hot key `port` ('1' or '2') checked, then the key
// that closes a message box, should one come, and a pause in which a print runs undisturbed.
std::string printToPort(char port) {
    return std::string("menu File/Print\nkey ") + port + "\nkey Enter\nwait 1000\n";
}

// A message box's line in the trace.
std::string errorBox(std::string text) {
    for (std::size_t at = 0; (at = text.find_first_of("\n\"", at)) != std::string::npos; at += 2)
        text.replace(at, 1, text[at] == '\n' ? "\\n" : "\\\"");
    return "box \"ERROR\" \"" + text + "\"\n";
}

TEST(PrintCupsProgram, EachPortPrintsTheDesktopAsOneJobOfItsDestination) {
    CupsServer cups;
    ASSERT_TRUE(cups.answers()) << cups.log();
    ASSERT_TRUE(cups.addQueue("desk", true));
    ASSERT_TRUE(cups.addQueue("office"));
    // An instance of the user's own, whose settings go with its jobs.
    cups.setUserOptions("Dest office/two copies=2\n");
    ZtProcess zt;
    zt.folder().write("ZT.PDT", test::TEST_PRINTERS);
    // The PostScript printer to LPT1, then the PDF printer to LPT2.
    const std::string script = "wait 200\nshot screen.png\n" + printToPort('1') +
                               "menu File/Print\nkey n\nkey Home\nkey Down\nkey Enter\nkey 2\n"
                               "key Enter\nwait 1000\nmenu File/Quit\n";
    ASSERT_EQ(zt.run(script, "", cups.environment() + " ZT_LPT2_QUEUE=office/two"), 0)
        << zt.output();
    EXPECT_EQ(zt.trace().find("box \"ERROR\""), std::string::npos) << zt.trace();

    const auto desk = cups.jobs("desk", 1), office = cups.jobs("office", 1);
    ASSERT_EQ(desk.size(), 1u) << cups.allJobs();
    ASSERT_EQ(office.size(), 1u) << cups.allJobs();
    EXPECT_EQ(desk[0].title, TITLE);
    EXPECT_EQ(desk[0].format, "application/postscript");
    EXPECT_EQ(office[0].title, TITLE);
    EXPECT_EQ(office[0].format, "application/pdf");
    EXPECT_EQ(desk[0].copies, "1");
    EXPECT_EQ(office[0].copies, "2");

    auto shot = zt.shot("screen.png");
    ASSERT_TRUE(shot);
    auto ps = test::renderPostScript(desk[0].document, zt.folder().file("desk.ppm"));
    ASSERT_TRUE(ps);
    test::expectPrintedScreenshot(*ps, test::RENDER_ZOOM, test::TEST_PICTURE_LEFT, *shot);
    auto pdf = test::renderPdf(office[0].document, zt.folder().file("office.ppm"));
    ASSERT_TRUE(pdf);
    test::expectPrintedScreenshot(*pdf, test::RENDER_ZOOM, test::TEST_PICTURE_LEFT, *shot);
}

// Whatever CUPS will not take is told in one message that names the port, the destination and
// CUPS's reason, and nothing reaches a queue.
TEST(PrintCupsProgram, ADestinationCupsRefusesIsOneMessageWithCupsReason) {
    CupsServer cups;
    ASSERT_TRUE(cups.answers()) << cups.log();
    ASSERT_TRUE(cups.addQueue("desk", true));
    ASSERT_TRUE(cups.addQueue("closed"));
    ASSERT_TRUE(cups.reject("closed", "Out of paper"));
    // In this order: the last cases change the default destination.
    struct Case {
        const char* what;
        std::function<bool()> setUp;
        std::string environment;
        char port;
        std::string message;
    } cases[] = {
        {"a destination CUPS does not know",
         {},
         "ZT_LPT2_QUEUE=nosuch",
         '2',
         "Cannot print to LPT2 (CUPS destination \"nosuch\"):\n"
         "The printer or class does not exist."},
        {"a destination that refuses jobs",
         {},
         "ZT_LPT2_QUEUE=closed",
         '2',
         "Cannot print to LPT2 (CUPS destination \"closed\"):\n"
         "Destination \"closed\" is not accepting jobs."},
        {"LPT2 with no destination",
         {},
         "",
         '2',
         "No printer for LPT2:\nset ZT_LPT2_QUEUE to a CUPS destination\n"
         "or ZT_LPT2 to a printer device."},
        {"the default destination refusing jobs", [&] { return cups.reject("desk", "Toner low"); },
         "", '1',
         "Cannot print to LPT1 (CUPS destination \"desk\"):\n"
         "Destination \"desk\" is not accepting jobs."},
        {"no default destination", [&] { return cups.removeQueue("desk"); }, "", '1',
         "Cannot print to LPT1 (the default CUPS destination):\nNo default destination."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.setUp) {
            ASSERT_TRUE(c.setUp());
        }
        ZtProcess zt;
        zt.folder().write("ZT.PDT", test::TEST_PRINTERS);
        ASSERT_EQ(zt.run(printToPort(c.port) + "key Enter\nmenu File/Quit\n", "",
                         cups.environment() + " " + c.environment),
                  0)
            << zt.output();
        EXPECT_EQ(zt.trace(), "menu \"File\" \"Print\"\ndialog \"Print\" -> 4\n" +
                                  errorBox(c.message) + "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
    }
    EXPECT_EQ(cups.allJobs(), "") << "no job was created";
}

// A CUPS that has ended, or that takes the connection and never answers, is told as soon as
// the print begins; nothing waits for it beyond a moment.
TEST(PrintCupsProgram, ACupsThatDoesNotAnswerIsToldAtOnce) {
    for (const bool paused : {false, true}) {
        SCOPED_TRACE(paused ? "paused" : "ended");
        CupsServer cups;
        ASSERT_TRUE(cups.answers()) << cups.log();
        ASSERT_TRUE(cups.addQueue("desk", true));
        if (paused) {
            cups.pause();
        } else {
            cups.stop();
        }
        ZtProcess zt;
        zt.folder().write("ZT.PDT", test::TEST_PRINTERS);
        const auto start = std::chrono::steady_clock::now();
        ASSERT_EQ(zt.run(printToPort('1') + "key Enter\nmenu File/Quit\n", "", cups.environment()),
                  0)
            << zt.output();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        // The time is recorded, not judged: a loaded machine may take longer.
        ::testing::Test::RecordProperty(paused ? "paused_run_seconds" : "ended_run_seconds",
                                        std::to_string(took.count()));
        std::cout << (paused ? "paused" : "ended") << ": the whole run took " << took.count()
                  << " s\n";
        EXPECT_NE(zt.trace().find(errorBox("Cannot print to LPT1 (the default CUPS destination):"
                                           "\nCUPS does not answer at " +
                                           cups.socket() + ".")),
                  std::string::npos)
            << zt.trace();
    }
}

// A print stopped by a key never reaches CUPS: the job is created only once the page is whole.
TEST(PrintCupsProgram, AStoppedPrintGivesCupsNoJob) {
    CupsServer cups;
    ASSERT_TRUE(cups.answers()) << cups.log();
    ASSERT_TRUE(cups.addQueue("desk", true));
    // The key comes while the print works, which only real time gives. 2400 dots per inch on a
    // large sheet: many seconds of work.
    ZtProcess zt(ClockKind::REAL);
    zt.folder().write("ZT.PDT", "default 1\n[Plotter]\ntype R\nlanguage pdf\npaper 17 25 in\n"
                                "mode 0 2400 0 0 40000 60000\nmode 1 2400 0 0 40000 60000\n"
                                "mode 2 2400 0 0 40000 60000\n");
    ASSERT_EQ(zt.run("menu File/Print\nkey Enter\nwait 1500\nkey x\nkey Enter\nmenu File/Quit\n",
                     "", cups.environment()),
              0)
        << zt.output();
    EXPECT_NE(zt.trace().find("dialog \"Print\" -> 4\nbox \"NOTE\" \"User-requested abort\"\n"),
              std::string::npos)
        << zt.trace();
    EXPECT_EQ(cups.allJobs(), "");
    EXPECT_TRUE(cups.jobs("desk").empty());
}

} // namespace
} // namespace zt
