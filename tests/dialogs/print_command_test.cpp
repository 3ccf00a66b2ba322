// The Print command on the real toolkit, headless, driven by scripts through its event queue;
// the pages it prints are read back by Ghostscript, pdftoppm and the PNG library.

#include "dialogs/print_command.h"

#include "dialogs/print_colours.h"
#include "platform/files/file_search.h"
#include "platform/toolkit/drawing/palette.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widgets/toolkit_window.h"
#include "platform/toolkit/widgets/widgets.h"
#include "tests/dialogs/print_test_printers.h"
#include "tests/platform/printkit/page_raster.h"
#include "tests/support/scripted_toolkit.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zt {
namespace {

using test::EnvVar;
using test::InFolder;
using test::TempFolder;
using test::ToolkitEnded;

// Writes printer definitions and a key script into a temporary folder, builds a headless toolkit
// around them and runs the Print command as often as a test asks. One script feeds all the print()
// calls of a test in turn, so keys a run leaves unread go to the next one. start() makes the
// command, so it comes before print(). Results are then read from the command's settings, the
// trace and the files in the folder. The members' order matters: command, widgets and toolkit are
// destroyed in that order, each before what it refers to, and the folder goes last.
struct PrintCommandTest : ::testing::Test {
    TempFolder folder;
    InFolder inFolder{folder.path()};
    ColourPreferences colours;
    std::unique_ptr<Toolkit> toolkit;
    std::unique_ptr<Widgets> widgets;
    std::unique_ptr<PrintCommand> command;

    // A desktop of coloured blocks (every colour, the windows' background and the rings'
    // colour among them), and the Print command looking for ZT.PDT in the test's folder only.
    // The program runs on the script's clock, which moves only while the program waits for
    // input, so a script's keys reach a print only when the script says so: a print's time
    // stands still. `realTime` runs the program on the real clock instead.
    void start(const std::string& script, bool realTime = false) {
        ToolkitOptions options;
        options.display = DisplayKind::HEADLESS;
        options.script = folder.write("run.scr", script);
        options.trace = folder.file("trace.txt");
        options.clock = realTime ? ClockKind::REAL : ClockKind::SCRIPT;
        toolkit = std::make_unique<Toolkit>(options);
        // Throwing turns the end of the program into an exception that print() catches, so a
        // script that runs out fails one test instead of ending the whole test process.
        toolkit->setExitHandler([](int status, const std::string& message) {
            throw ToolkitEnded{status, message};
        });
        toolkit->start();
        widgets = std::make_unique<Widgets>(*toolkit);
        widgets->windows().buildMainScreen("Print test");
        Painter& painter = toolkit->painter();
        const Rect desktop = widgets->windows().desktop();
        for (int y = desktop.top; y <= desktop.bottom; y += 23) {
            for (int x = desktop.left; x <= desktop.right; x += 37) {
                // One column to the right adds 1 to the colour and one row down adds 3, wrapped at
                // 16: a block of colour 15 has colour 0 on its right and colour 2 below.
                painter.setPenColour((x / 37 + (y / 23) * 3) % 16);
                painter.fillRect(rectSet(x, y, x + 36, y + 22));
            }
        }
        // The lookup keeps its own copy of this path, because the command calls it long after
        // start() has returned.
        const std::string here = folder.path().string();
        command =
            std::make_unique<PrintCommand>(*widgets, colours, [here](const std::string& name) {
                return findFileIn(name, {here});
            });
    }

    std::string trace() { return folder.read("trace.txt"); }

    // The command, run to its end; a script that runs out before it shows what happened.
    void print() {
        try {
            // The tests expect 1 after a Cancel or an error box too, so they tell one outcome from
            // another by the settings, the trace and the files.
            EXPECT_EQ(command->print(), 1);
        } catch (const ToolkitEnded& ended) {
            // FAIL leaves only this helper; the test that called it runs on, and its later checks
            // may fail as well.
            FAIL() << "the script ended the program (" << ended.message << ") after:\n" << trace();
        }
    }

    // The picture of the desktop as it prints on a rendered page, as expectPrintedDesktop
    // compares it.
    void expectDesktop(const test::Raster& page, int zoom, int left) {
        test::expectPrintedDesktop(page, zoom, left, [&](int x, int y) {
            // The screen is read at the time of the check, not of the print, so it must still show
            // the printed desktop. The colour goes through the same preferences the command was
            // given and is packed as red, green, blue: AA, 55, 00 becomes AA5500.
            const Rgb& c = VGA_PALETTE[printColour(toolkit->screen().at(x, y), colours)];
            return std::uint32_t{c.r} << 16 | std::uint32_t{c.g} << 8 | c.b;
        });
    }
};

TEST_F(PrintCommandTest, WithoutTheDefinitionFileSaysSoAndTriesAgainNextTime) {
    // The first run uses Enter to close its error box; the second, which finds the file written in
    // between, uses Esc to leave the dialog.
    start("key Enter\nkey Esc\n");
    print();
    EXPECT_FALSE(command->settings().kitLoaded);
    folder.write("ZT.PDT", test::TEST_PRINTERS);
    print();
    EXPECT_TRUE(command->settings().kitLoaded);
    // The trace writes a line break within a box as a backslash and an n, so a box stays on one
    // line. 5 is the dialog's result for Esc.
    EXPECT_EQ(trace(), "box \"ERROR\" \"Could not find ZT.PDT\\nin your path.\"\n"
                       "dialog \"Print\" -> 5\n");
    EXPECT_TRUE(command->settings().printerNames.empty()) << "released after the dialog";
}

TEST_F(PrintCommandTest, ADamagedDefinitionFileIsToldByFileAndLine) {
    std::string damaged = test::TEST_PRINTERS;
    // Takes the letter away from the first "type Y" without touching a line break, so the line
    // number expected below is that entry's own place in the test printers' text.
    damaged.replace(damaged.find("type Y"), 6, "type");
    folder.write("ZT.PDT", damaged);
    start("key Enter\nkey Esc\n");
    print();
    folder.write("ZT.PDT", test::TEST_PRINTERS);
    print();
    EXPECT_EQ(trace(), "box \"ERROR\" \"" + folder.file("ZT.PDT") +
                           ", line 17:\\ntype needs one letter\"\n"
                           "dialog \"Print\" -> 5\n");
}

TEST_F(PrintCommandTest, PrintsTheDesktopToAFileInEachPageLanguage) {
    folder.write("ZT.PDT", test::TEST_PRINTERS);
    struct Case {
        // Counted from 1, as in the file's "default" line, while the settings' printerIndex counts
        // from 0.
        int printer;
        std::string file;
    } cases[] = {{1, "desktop.ps"}, {2, "desktop.pdf"}, {3, "desktop.png"}};
    std::string script;
    for (const auto& c : cases) {
        // Name: the printer list, from the top; File: the file name; then Okay.
        script += "key n\nkey Home\n";
        // Home has put the list on its first entry whatever was chosen before, so printer 3 needs
        // two Downs.
        for (int i = 1; i < c.printer; ++i)
            script += "key Down\n";
        // The first Enter ends the file name and the second is Okay. The wait holds back the next
        // run's keys, which the print would otherwise meet as a key pressed to stop it.
        script +=
            "key Enter\nkey f\n" + test::typedFileName(c.file) + "key Enter\nkey Enter\nwait 100\n";
    }
    start(script);
    const std::vector<std::uint8_t> before = toolkit->screen().pixels();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        print();
        EXPECT_TRUE(toolkit->screen().pixels() == before) << "the screen as it was";
        EXPECT_EQ(command->settings().printerIndex, c.printer - 1);
        // The chosen printer is also written back to the definition file: printer 2 gives index 1
        // here and "default 2" there.
        EXPECT_NE(folder.read("ZT.PDT").find("default " + std::to_string(c.printer)),
                  std::string::npos);
    }
    auto ps = test::renderPostScript(folder.file("desktop.ps"), folder.file("ps.ppm"));
    ASSERT_TRUE(ps);
    expectDesktop(*ps, test::RENDER_ZOOM, test::TEST_PICTURE_LEFT);

    auto pdf = test::renderPdf(folder.file("desktop.pdf"), folder.file("pdf.ppm"));
    ASSERT_TRUE(pdf);
    expectDesktop(*pdf, test::RENDER_ZOOM, test::TEST_PICTURE_LEFT);

    EXPECT_EQ(test::runTool({"pngcheck", "-q", "desktop.png"}), 0);
    auto png = test::readPng(folder.file("desktop.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 451);
    EXPECT_EQ(png->height, 640);
    // The PNG is compared dot for dot, at zoom 1 and with no left margin, while the other two
    // pages were rendered at the test's zoom and have the picture set in from the left.
    expectDesktop(*png, 1, 0);
}

TEST_F(PrintCommandTest, TypingAPortNameKeepsThePrintFile) {
    folder.write("ZT.PDT", test::TEST_PRINTERS);
    const std::string device = folder.write("lp1", "");
    // With a real, empty file behind LPT2, a print that wrongly went to the port would leave its
    // text there.
    EnvVar lpt2("ZT_LPT2", device);
    start("key f\n" + test::typedFileName("first.ps") + "key Enter\nkey Enter\nwait 100\n" +
          "key f\n" + test::typedFileName("lpt2") + "key Enter\nkey Enter\nwait 100\n");
    print();
    // Removed so that the file found at the end can only come from the second print, the one for
    // which the port name was typed.
    std::filesystem::remove(folder.file("first.ps"));
    print();
    EXPECT_EQ(command->settings().destinations[PRINT_FILE], "first.ps");
    EXPECT_EQ(command->settings().port, PRINT_FILE);
    // A search backwards from position 0 can match only at the start, so this asks whether the
    // file begins with the PostScript header.
    EXPECT_EQ(folder.read("first.ps").rfind("%!PS-Adobe-3.0", 0), 0u);
    EXPECT_EQ(folder.read("lp1"), "");
}

// How many PostScript documents a printer device received.
int documents(const std::string& text) {
    // Counts the header that opens each document, going on one character past each find; an empty
    // text gives 0.
    int n = 0;
    for (auto at = text.find("%!PS-Adobe-3.0"); at != std::string::npos;
         at = text.find("%!PS-Adobe-3.0", at + 1))
        ++n;
    return n;
}

TEST_F(PrintCommandTest, ThePortButtonsPrintToTheirPrinterDevices) {
    folder.write("ZT.PDT", test::TEST_PRINTERS);
    const std::string lp1 = folder.write("lp1", ""), lp2 = folder.write("lp2", "");
    EnvVar lpt1("ZT_LPT1", lp1), lpt2("ZT_LPT2", lp2);
    // LPT2 by its hot key; Okay alone (the port carries over); then LPT1.
    start("key 2\nkey Enter\nwait 100\nkey Enter\nwait 100\nkey 1\nkey Enter\nwait 100\n");
    print();
    EXPECT_EQ(command->settings().port, PRINT_LPT2);
    print();
    EXPECT_EQ(command->settings().port, PRINT_LPT2);
    print();
    EXPECT_EQ(command->settings().port, PRINT_LPT1);
    // The first two prints went to this device, so opening it afresh for each one would leave 1
    // document here.
    EXPECT_EQ(documents(folder.read("lp2")), 2) << "a device is written to, never truncated";
    EXPECT_EQ(documents(folder.read("lp1")), 1);
    EXPECT_NE(folder.read("lp1").find("showpage"), std::string::npos);
}

TEST_F(PrintCommandTest, APrintFileNameOfMoreThan24CharactersIsRefused) {
    folder.write("ZT.PDT", test::TEST_PRINTERS);
    // 21 letters and ".ps" make exactly 24 characters, the longest name taken; the added x makes
    // 25. In the script, the second Enter closes the box that refuses the long name.
    const std::string name24 = "abcdefghijklmnopqrstu.ps";
    start("key f\n" + test::typedFileName(name24 + "x") + "key Enter\nkey Enter\n" + "key f\n" +
          test::typedFileName(name24) + "key Enter\nkey Esc\n");
    print();
    // A name is stored as soon as its input ends, unlike the printer and the port, which the next
    // test shows dropped by Cancel.
    EXPECT_EQ(command->settings().destinations[PRINT_FILE], name24) << "kept after Cancel";
    EXPECT_NE(trace().find("box \"ERROR\" \"Name too long\"\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.file(name24))) << "cancelled: nothing printed";
}

TEST_F(PrintCommandTest, CancelKeepsThePrinterAndThePortAndLeavesTheFileAlone) {
    const std::string file = folder.write("ZT.PDT", test::TEST_PRINTERS);
    // The time is compared as well as the text, since a rewrite with the same contents would pass
    // the text check alone.
    const auto written = std::filesystem::last_write_time(file);
    // Down and Enter pick the second printer and 2 picks LPT2, so both choices differ from the
    // starting ones when Esc drops them.
    start("key n\nkey Down\nkey Enter\nkey 2\nkey Esc\n");
    print();
    EXPECT_EQ(command->settings().printerIndex, 0);
    EXPECT_EQ(command->settings().port, PRINT_LPT1);
    EXPECT_EQ(folder.read("ZT.PDT"), test::TEST_PRINTERS);
    EXPECT_EQ(std::filesystem::last_write_time(file), written);
    EXPECT_EQ(trace(), "dialog \"Print\" -> 0\nlist \"Select Printer\" -> \"Test PDF\"\n"
                       "dialog \"Print\" -> 5\n");
}

TEST_F(PrintCommandTest, APrinterThatCannotBeOpenedIsToldAndNothingPrints) {
    folder.write("ZT.PDT", test::TEST_PRINTERS);
    // The path names a file that does not exist: opening a port must fail there rather than create
    // it, as a print to a file would.
    EnvVar lpt1("ZT_LPT1", folder.file("no-printer"));
    start("key Enter\nkey Enter\n");
    print();
    EXPECT_EQ(trace(), "dialog \"Print\" -> 4\nbox \"ERROR\" \"Cannot open LPT1 (" +
                           folder.file("no-printer") + "):\\nNo such file or directory\"\n");
    EXPECT_EQ(command->kit().errorState(), 0) << "reset for the next print";
}

TEST_F(PrintCommandTest, APrintableAreaTooSmallForTheDesktopPrintsNothing) {
    // A first print sets the kit's scale; the second printer's area of 3 x 3 dots gives a scale
    // of 0, which the kit refuses, and the print must not go ahead at the earlier scale.
    folder.write("ZT.PDT", test::TEST_PRINTERS);
    start("key f\n" + test::typedFileName("first.ps") + "key Enter\nkey Enter\nwait 100\n" +
          "key f\n" + test::typedFileName("tiny.pdf") + "key Enter\nkey Enter\nkey Enter\n");
    print();
    // Replaced between the runs, which works because the command reads the definitions again for
    // each dialog. All three modes have the tiny area, so the outcome does not depend on the one
    // selected.
    folder.write("ZT.PDT", "default 1\n[Tiny]\ntype R\nlanguage pdf\npaper 2 2 in\n"
                           "mode 0 50 0 0 3 3\nmode 1 50 0 0 3 3\nmode 2 50 0 0 3 3\n");
    print();
    // Cuts the trace at its last input box, which leaves out everything the first print wrote.
    EXPECT_EQ(trace().substr(trace().rfind("input")),
              "input \"Enter Print Filename\" -> \"tiny.pdf\"\ndialog \"Print\" -> 4\n"
              "box \"ERROR\" \"The print scale must be positive\"\n");
    EXPECT_FALSE(std::filesystem::exists(folder.file("tiny.pdf"))) << "no file of no page";
    EXPECT_EQ(command->kit().errorState(), 0) << "reset for the next print";
}

TEST_F(PrintCommandTest, AKeyDuringALongPrintStopsItWithoutAPage) {
    // 2400 dots per inch on a large sheet: many seconds of work.
    folder.write("ZT.PDT", "default 1\n[Plotter]\ntype R\nlanguage pdf\npaper 17 25 in\n"
                           "mode 0 2400 0 0 40000 60000\nmode 1 2400 0 0 40000 60000\n"
                           "mode 2 2400 0 0 40000 60000\n");
    // The area is 40000 by 60000 dots, 2.4 thousand million in all, so the print is still at work
    // when x arrives after 1.5 seconds. It needs the real clock: on the script's clock no time
    // passes during a print and the key would never come. The last Enter closes the note.
    start("key f\n" + test::typedFileName("long.pdf") +
              "key Enter\nkey Enter\nwait 1500\nkey x\nkey Enter\n",
          true);
    const std::vector<std::uint8_t> before = toolkit->screen().pixels();
    print();
    EXPECT_TRUE(toolkit->screen().pixels() == before) << "the bar and the note are gone";
    const PrintKit::ProgressCounters work = command->kit().progressCounters();
    // Work left undone shows that the key stopped the print midway and did not merely arrive after
    // its end.
    EXPECT_LT(work.done, work.total);
    EXPECT_TRUE(command->settings().aborted);
    EXPECT_NE(trace().find("box \"NOTE\" \"User-requested abort\"\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(folder.file("long.pdf"))) << "no half print left";
}

} // namespace
} // namespace zt
