/*
 * Tests the parser of printer definition texts and the function that rewrites their default line,
 * mostly on strings held in memory. PRINTER is a valid section that the cases surround with other
 * lines or cut short, so the expected line numbers depend on its length. The last test parses the
 * definition file kept in the source tree.
 */
#include "platform/printkit/printer_definitions.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace zt {
namespace {

const std::string PRINTER = "[Laser]\n"
                            "type K\n"
                            "language postscript\n"
                            "paper 8.5 11 in\n"
                            "mode 0 75 18 18 619 807\n"
                            "mode 1 150 37 37 1238 1613\n"
                            "mode 2 300 75 75 2475 3225\n";

TEST(PrinterDefinitions, ReadsPrintersInFileOrder) {
    // Mixes line endings, indents lines and puts blanks inside the brackets, none of which may
    // reach the parsed values. The png printer has no paper line and is still accepted, while the
    // cases below require one for pdf.
    auto parsed = parsePrinterDefinitions("# printers\n\ndefault 2\r\n" + PRINTER +
                                              "  [ Picture ]  \n  type R\nlanguage png\n"
                                              "mode 2 150 0 0 1200 1575\nmode 0 72 0 0 576 756\n"
                                              "mode 1 100 0 0 800 1050\n",
                                          "ZT.PDT");
    ASSERT_EQ(parsed.error, "");
    const PrinterDefinitions& d = parsed.definitions;
    EXPECT_EQ(d.defaultPrinter, 2);
    ASSERT_EQ(d.printers.size(), 2u);
    EXPECT_EQ(d.printers[0].name, "Laser");
    EXPECT_EQ(d.printers[0].type, 'K');
    EXPECT_EQ(d.printers[0].language, PageLanguage::PostScript);
    EXPECT_DOUBLE_EQ(d.printers[0].paperHeight, 11.0);
    EXPECT_EQ(d.printers[0].modes[2].dpi, 300);
    EXPECT_EQ(d.printers[0].modes[2].right, 2475);
    EXPECT_EQ(d.printers[1].name, "Picture");
    EXPECT_EQ(d.printers[1].language, PageLanguage::Png);
    EXPECT_EQ(d.printers[1].modes[0].dpi, 72) << "modes may come in any order";
}

TEST(PrinterDefinitions, ADamagedFileNamesTheFileAndTheLine) {
    // Mode 2 is the last line of PRINTER, so cutting there leaves a section that lacks just that
    // mode.
    const std::string noMode2 = PRINTER.substr(0, PRINTER.rfind("mode 2"));
    struct Case {
        std::string text;
        std::string error;
    } cases[] = {
        {"default 1\n" + PRINTER + "colour yes\n", "line 9:\nunknown statement \"colour\""},
        {"type K\n", "line 1:\n\"type\" before the first [printer name] line"},
        {"default one\n", "line 1:\ndefault needs one printer number"},
        {"default 1\n" + PRINTER + "default 1\n",
         "line 9:\na second default line (the first is line 1)"},
        {"default 3\n" + PRINTER,
         "line 1:\nthe default printer is number 3, but the file defines 1"},
        {"[" + std::string(32, 'x') + "]\n", "line 1:\na printer name has 1 to 31 characters"},
        {"[]\n", "line 1:\na printer name has 1 to 31 characters"},
        {"\n" + noMode2, "line 2:\nprinter \"Laser\" has no mode 2 line"},
        {noMode2 + "[Next]\n", "line 1:\nprinter \"Laser\" has no mode 2 line"},
        {"[A]\ntype K\nlanguage pcl\n", "line 3:\nunknown page language \"pcl\""},
        {"[A]\ntype KR\n", "line 2:\ntype needs one letter"},
        {"[A]\ntype K\ntype R\n", "line 3:\na second type line for printer \"A\""},
        {"[A]\npaper 8.5 11 ft\n", "line 2:\npaper needs a width, a height and mm or in"},
        {"[A]\npaper nan 11 in\n",
         "line 2:\nthe paper's width and height are finite numbers above 0"},
        {"[A]\npaper 210 inf mm\n",
         "line 2:\nthe paper's width and height are finite numbers above 0"},
        {"[A]\npaper -inf 11 in\n",
         "line 2:\nthe paper's width and height are finite numbers above 0"},
        {"[A]\npaper 0 11 in\n",
         "line 2:\nthe paper's width and height are finite numbers above 0"},
        {"[A]\nmode 2 300 75 75 2475\n", "line 2:\nmode needs six numbers"},
        {"[A]\nmode 3 300 75 75 2475 3225\n", "line 2:\nthe mode number is 0, 1 or 2"},
        {"[A]\nmode 2 0 75 75 2475 3225\n", "line 2:\nthe resolution is 1 to 9600 dots per inch"},
        {"[A]\nmode 2 300 75 75 70 3225\n", "line 2:\nthe printable area's far corner lies right"},
        {"[A]\ntype K\nlanguage pdf\nmode 0 1 0 0 1 1\nmode 1 1 0 0 1 1\nmode 2 1 0 0 1 1\n",
         "line 1:\nprinter \"A\" has no paper line"},
        {"[A]\ntype K\nlanguage pdf\npaper 1 1 in\nmode 0 100 0 0 99 99\nmode 1 100 0 0 99 99\n"
         "mode 2 100 0 0 300 99\n",
         "line 1:\nprinter \"A\" has a printable area larger than its paper"},
    };
    for (const auto& c : cases) {
        auto parsed = parsePrinterDefinitions(c.text, "/etc/ZT.PDT");
        // rfind from position 0 asks whether the message begins with this text, so a case may
        // leave out the end of a message.
        EXPECT_EQ(parsed.error.rfind("/etc/ZT.PDT, " + c.error, 0), 0u) << "file:\n"
                                                                        << c.text << "error:\n"
                                                                        << parsed.error;
        // A failure gives back no printers, not even those already read whole, as in the first
        // case, where the bad line follows a complete section.
        EXPECT_TRUE(parsed.definitions.printers.empty());
    }
}

TEST(PrinterDefinitions, LinesOfOnlyWhitespaceAreBlank) {
    for (std::string blank : {"\f", "\v", "\r", " \f\t\v ", "\r\r"}) {
        auto parsed = parsePrinterDefinitions(
            blank + "\n" + PRINTER + blank + "\r\n" + "type\fK\v\n", "ZT.PDT");
        EXPECT_EQ(parsed.error, "ZT.PDT, line 10:\na second type line for printer \"Laser\"")
            << "a whitespace-only line is skipped and any whitespace separates words";
    }
    // The rewritten line has a plain space whatever separated the words before, and the
    // whitespace-only line is kept.
    EXPECT_EQ(withDefaultPrinter("\f\ndefault\v1\n", 2), "\f\ndefault 2\n");
}

TEST(PrinterDefinitions, MakingADefaultRewritesTheDefaultLineOnly) {
    // An existing default line is replaced whole, losing its indent and extra blanks but keeping
    // its line ending, or its lack of one. Without such a line, one is put after the opening
    // comment, with a blank line before the section that follows. The number is not checked
    // against the printers in the text: the second case sets 3 where one section stands.
    struct Case {
        std::string text;
        int number;
        std::string result;
    } cases[] = {
        {"# top\ndefault 1\n" + PRINTER, 2, "# top\ndefault 2\n" + PRINTER},
        {"# default 1 in a comment\r\n  default   1  \r\n[A]\r\n", 3,
         "# default 1 in a comment\r\ndefault 3\r\n[A]\r\n"},
        {PRINTER + "default 1", 1, PRINTER + "default 1"},
        {"# no default yet\n" + PRINTER, 1, "# no default yet\ndefault 1\n\n" + PRINTER},
        {"# nothing", 1, "# nothing\ndefault 1\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(withDefaultPrinter(c.text, c.number), c.result) << c.text;
}

TEST(PrinterDefinitions, TheShippedFileOffersTheFourPrinters) {
    std::ifstream in(std::string(ZT_SOURCE_DIR) + "/data/ZT.PDT");
    std::stringstream text;
    text << in.rdbuf();
    auto parsed = parsePrinterDefinitions(text.str(), "ZT.PDT");
    ASSERT_EQ(parsed.error, "");
    const auto& p = parsed.definitions.printers;
    // An ASSERT, because the checks below index all four entries.
    ASSERT_EQ(p.size(), 4u);
    EXPECT_EQ(parsed.definitions.defaultPrinter, 1);
    EXPECT_EQ(p[0].type, 'K');
    EXPECT_EQ(p[1].language, PageLanguage::PostScript);
    // The second printer's letter is only required to be none of K, R and Y.
    EXPECT_NE(p[1].type, 'K');
    EXPECT_NE(p[1].type, 'R');
    EXPECT_NE(p[1].type, 'Y');
    EXPECT_EQ(p[2].language, PageLanguage::Pdf);
    EXPECT_EQ(p[3].language, PageLanguage::Png);
    EXPECT_EQ(p[3].modes[2].dpi, 150);
}

} // namespace
} // namespace zt
