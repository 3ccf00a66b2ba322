// The File menu's Print in the real program, run headless with scripts as a user would use
// it: the trace tells what the boxes said, and the printed files, read back by Ghostscript,
// pdftoppm and the PNG library, must show the desktop as the program's screenshot does.

#include "tests/dialogs/print_test_printers.h"
#include "tests/platform/printkit/page_raster.h"
#include "tests/support/zt_process.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zt {
namespace {

using test::ZtProcess;

namespace fs = std::filesystem;

// The scale the Print command computes for the test printers, and the picture it gives.
constexpr int SCALE_X = test::TEST_SCALE_X, SCALE_Y = test::TEST_SCALE_Y;
constexpr int PICTURE_COLUMNS = 456 * SCALE_Y / 100, PICTURE_ROWS = 640 * SCALE_X / 100;

// Print to a file with printer `printer` (1-based), then a pause in which the print runs
// undisturbed (a key waiting would stop it).
std::string printToFile(int printer, const std::string& file) {
    std::string keys = "menu File/Print\nkey n\nkey Home\n";
    for (int i = 1; i < printer; ++i)
        keys += "key Down\n";
    return keys + "key Enter\nkey f\n" + test::typedFileName(file) +
           "key Enter\nkey Enter\nwait 1000\n";
}

TEST(PrintProgram, WithoutTheDefinitionFileEachPrintSaysSo) {
    // The program copied to a folder of its own, its data files beside it in the current
    // directory, but no ZT.PDT anywhere it looks.
    ZtProcess zt;
    const fs::path folder = zt.folder().path();
    for (const auto& entry : fs::directory_iterator(ZT_DATA_DIR)) {
        if (entry.path().filename() != "ZT.PDT")
            fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    fs::create_directory(folder / "bin");
    fs::copy_file(std::string(ZT_BIN_DIR) + "/zt", folder / "bin" / "zt");
    zt.folder().write("run.scr",
                      "wait 100\nmenu File/Print\nkey Enter\nmenu File/Print\nkey Enter\n"
                      "menu File/Quit\n");
    const std::string command = "cd '" + folder.string() +
                                "' && PATH=/usr/bin:/bin bin/zt --display=headless --script=run.scr"
                                " --trace=trace.txt >stdout.txt 2>stderr.txt";
    const int raw = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0) << zt.folder().read("stdout.txt");
    const std::string box = "box \"ERROR\" \"Could not find ZT.PDT\\nin your path.\"\n";
    EXPECT_EQ(zt.trace(), "menu \"File\" \"Print\"\n" + box + "menu \"File\" \"Print\"\n" + box +
                              "menu \"File\" \"Quit\"\nexit 0 \" \"\n");
}

TEST(PrintProgram, PrintsTheDesktopAndKeepsTheChoicesAsTheDialogSays) {
    ZtProcess zt;
    zt.folder().write("ZT.PDT", test::TEST_PRINTERS);
    const std::string name24 = "abcdefghijklmnopqrstu.ps";
    const std::string script =
        "wait 200\nshot screen.png\n" + printToFile(1, "desktop.ps") +
        printToFile(2, "desktop.pdf") + printToFile(3, "desktop.png") +
        // lpt2 names a port: the PNG file is printed again, not the second printer port.
        "menu File/Print\nkey f\n" + test::typedFileName("lpt2") +
        "key Enter\nkey Enter\nkey y\nwait 1000\n" +
        // 25 characters are refused, 24 taken; Cancel keeps the name but prints nothing.
        "menu File/Print\nkey f\n" + test::typedFileName(name24 + "x") +
        "key Enter\nkey Enter\nkey f\n" + test::typedFileName(name24) + "key Enter\nkey Esc\n" +
        // Another printer chosen, then Cancel: ZT.PDT stays as it is.
        "menu File/Print\nkey n\nkey Home\nkey Enter\nkey Esc\n"
        // Okay at once: the PNG printer to the 24-character name, which the Cancel kept.
        "menu File/Print\nkey Enter\nwait 1000\n"
        "shot after.png\nmenu File/Quit\n";
    const fs::path device = zt.folder().write("lp2", "");
    ASSERT_EQ(zt.run(script, "", "ZT_LPT2='" + device.string() + "'"), 0) << zt.output();

    auto shot = zt.shot("screen.png");
    ASSERT_TRUE(shot);
    EXPECT_TRUE(zt.shot("after.png") == shot) << "every box and the bar gone";
    auto ps = test::renderPostScript(zt.folder().file("desktop.ps"), zt.folder().file("ps.ppm"));
    ASSERT_TRUE(ps);
    test::expectPrintedScreenshot(*ps, test::RENDER_ZOOM, test::TEST_PICTURE_LEFT, *shot);

    auto pdf = test::renderPdf(zt.folder().file("desktop.pdf"), zt.folder().file("pdf.ppm"));
    ASSERT_TRUE(pdf);
    test::expectPrintedScreenshot(*pdf, test::RENDER_ZOOM, test::TEST_PICTURE_LEFT, *shot);

    EXPECT_EQ(test::runTool({"pngcheck", "-q", zt.folder().file("desktop.png")}), 0);
    auto png = test::readPng(zt.folder().file("desktop.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, PICTURE_COLUMNS);
    EXPECT_EQ(png->height, PICTURE_ROWS);
    test::expectPrintedScreenshot(*png, 1, 0, *shot);

    EXPECT_EQ(zt.folder().read("lp2"), "") << "nothing went to the second printer port";
    const std::string trace = zt.trace();
    EXPECT_NE(trace.find("input \"Enter Print Filename\" -> \"lpt2\"\ndialog \"Print\" -> 4\n"
                         "confirm \"CONFIRM\" \"Print file already exists.\\nOverwrite "
                         "desktop.png?\" -> yes\n"),
              std::string::npos)
        << trace;
    EXPECT_NE(trace.find("input \"Enter Print Filename\" -> \"" + name24 +
                         "x\"\nbox \"ERROR\" \"Name too long\"\n"),
              std::string::npos);
    EXPECT_FALSE(fs::exists(zt.folder().file(name24 + "x")));
    EXPECT_EQ(test::runTool({"pngcheck", "-q", zt.folder().file(name24)}), 0)
        << "the name taken before the Cancel stays";
    EXPECT_EQ(trace.find("dialog \"Print\" -> 4\n", trace.rfind("Name too long")),
              trace.rfind("dialog \"Print\" -> 4\n"))
        << "only the last print went ahead after the long name";
    EXPECT_NE(trace.find("list \"Select Printer\" -> \"Test PostScript\"\ndialog \"Print\" -> 5\n"),
              std::string::npos);
    std::string expected = test::TEST_PRINTERS;
    expected.replace(0, 9, "default 3");
    EXPECT_EQ(zt.folder().read("ZT.PDT"), expected) << "the PNG printer stays the default";
    EXPECT_EQ(trace.find("box \"ERROR\" \"Cannot"), std::string::npos) << trace;
}

TEST(PrintProgram, AKeyStopsALongPrintWithoutEndingThePage) {
    // The key comes while the print works, which only real time gives: the script's clock
    // stands still while the program works, and its wait would end after the print.
    ZtProcess zt(ClockKind::REAL);
    // 2400 dots per inch on a large sheet: many seconds of work.
    zt.folder().write("ZT.PDT", "default 1\n[Plotter]\ntype R\nlanguage pdf\npaper 17 25 in\n"
                                "mode 0 2400 0 0 40000 60000\nmode 1 2400 0 0 40000 60000\n"
                                "mode 2 2400 0 0 40000 60000\n");
    // The file printed to before: the stopped print leaves it as it was.
    const std::string earlier = "%PDF-1.4 the print before\n";
    zt.folder().write("long.pdf", earlier);
    ASSERT_EQ(zt.run("menu File/Print\nkey f\n" + test::typedFileName("long.pdf") +
                     "key Enter\nkey Enter\nkey y\nwait 1500\nkey x\nkey Enter\n"
                     "menu File/Quit\n"),
              0)
        << zt.output();
    EXPECT_NE(zt.trace().find("-> yes\nbox \"NOTE\" \"User-requested abort\"\n"
                              "menu \"File\" \"Quit\"\n"),
              std::string::npos)
        << zt.trace();
    EXPECT_EQ(zt.folder().read("long.pdf"), earlier);
    for (const auto& entry : fs::directory_iterator(zt.folder().path()))
        EXPECT_EQ(entry.path().filename().string().find("long.pdf."), std::string::npos)
            << "no half print left beside it: " << entry.path();
}

// Okay asks before a print file that exists is replaced, naming it: No returns to the Print
// dialog with the file as it was, Yes prints into it.
TEST(PrintProgram, AnExistingPrintFileIsReplacedOnlyWhenTheUserSaysSo) {
    ZtProcess zt;
    zt.folder().write("ZT.PDT", test::TEST_PRINTERS);
    const std::string log(5000, 'L'); // a log the user typed over the print file's name
    zt.folder().write("ZT.LOG.png", log);
    const std::string choose =
        "menu File/Print\nkey n\nkey Home\nkey Down\nkey Down\nkey Enter\nkey f\n" +
        test::typedFileName("ZT.LOG.png") + "key Enter\n";
    ASSERT_EQ(zt.run(choose + "key Enter\nkey n\nkey Esc\n" + choose +
                     "key Enter\nkey y\nwait 1000\nmenu File/Quit\n"),
              0)
        << zt.output();
    const std::string question =
        "dialog \"Print\" -> 4\nconfirm \"CONFIRM\" \"Print file already exists.\\nOverwrite "
        "ZT.LOG.png?\" -> ";
    const std::string trace = zt.trace();
    EXPECT_NE(trace.find(question + "no\ndialog \"Print\" -> 5\n"), std::string::npos) << trace;
    EXPECT_NE(trace.find(question + "yes\nmenu \"File\" \"Quit\"\n"), std::string::npos) << trace;
    EXPECT_EQ(test::runTool({"pngcheck", "-q", zt.folder().file("ZT.LOG.png")}), 0);
}

TEST(PrintProgram, ThePrinterListOpensAtTheChosenPrinterFourRowsDown) {
    // Fifteen printers, the ninth the default: the list opens with it selected and the fifth
    // in its first row (at y 153 in the standard font). A click there and Enter choose it.
    std::string definitions = "default 9\n";
    for (int i = 1; i <= 15; ++i)
        definitions += "[Printer " + std::to_string(i) +
                       "]\ntype R\nlanguage png\nmode 0 50 0 0 460 650\n"
                       "mode 1 50 0 0 460 650\nmode 2 50 0 0 460 650\n";
    ZtProcess zt;
    zt.folder().write("ZT.PDT", definitions);
    ASSERT_EQ(zt.run("menu File/Print\nkey n\nkey Enter\nkey Esc\n"
                     "menu File/Print\nkey n\nclick 200 153\nkey Enter\nkey Esc\nmenu File/Quit\n"),
              0)
        << zt.output();
    const std::string chose = "menu \"File\" \"Print\"\ndialog \"Print\" -> 0\n"
                              "list \"Select Printer\" -> \"Printer ";
    EXPECT_EQ(zt.trace(), chose + "9\"\ndialog \"Print\" -> 5\n" + chose +
                              "5\"\ndialog \"Print\" -> 5\nmenu \"File\" \"Quit\"\nexit 0 \" \"\n");
    EXPECT_EQ(zt.folder().read("ZT.PDT"), definitions) << "cancelled";
}

// The definition file that ships with the program, its picture printer chosen: the program
// computes the scale from the printer's printable area of 1200 x 1575 dots, 150 dots per inch,
// and the desktop of 645 x 461 pixels with its margins: trunc(1575 / 645 x 100) = 244 along the
// desktop's width, trunc(1200 / 461 x 100) = 260 along its height.
TEST(PrintProgram, TheShippedPicturePrinterFillsItsAreaAtTheComputedScale) {
    ZtProcess zt;
    fs::copy_file(ZT_SOURCE_DIR "/data/ZT.PDT", zt.folder().path() / "ZT.PDT");
    const std::string script = "wait 200\nshot screen.png\nmenu File/Print\nkey n\nkey Home\n"
                               "key Down\nkey Down\nkey Down\nkey Enter\nkey f\n" +
                               test::typedFileName("sample.png") +
                               "key Enter\nkey Enter\nwait 1000\nmenu File/Quit\n";
    ASSERT_EQ(zt.run(script), 0) << zt.output();
    EXPECT_NE(zt.trace().find("list \"Select Printer\" -> \"PNG picture (150 dpi)\"\n"),
              std::string::npos)
        << zt.trace();
    auto shot = zt.shot("screen.png");
    ASSERT_TRUE(shot);
    EXPECT_EQ(test::runTool({"pngcheck", "-q", zt.folder().file("sample.png")}), 0);
    auto png = test::readPng(zt.folder().file("sample.png"));
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 456 * 260 / 100);
    EXPECT_EQ(png->height, 640 * 244 / 100);
    test::expectPrintedScreenshot(*png, 1, 0, *shot, 244, 260);
}

} // namespace
} // namespace zt
