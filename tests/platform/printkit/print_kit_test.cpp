/*
 * Prints a small patterned screen rectangle through the print kit and reads the result back with
 * independent tools, comparing it dot by dot with a model of where each screen pixel should land.
 * Printed sets up a kit with an open output file and runs a print to its close; placed and
 * Placement work out the picture's position and its colours; expectPage compares the two. The
 * later tests drive the kit by hand to check progress and stopping, printer ports, the replacement
 * of earlier files and the definition file. Throughout, a printer is loaded and an output opened
 * before the rectangle is printed, and the page is ended before the output is closed.
 */
#include "platform/printkit/print_kit.h"

#include "platform/toolkit/drawing/palette.h"
#include "tests/platform/printkit/page_raster.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace zt {
namespace {

using test::EnvVar;
using test::Raster;
using test::TempFolder;

// Three small printers, one a page language, at 100 dots per inch on a 4 x 3 inch sheet.
const char* const DEFINITIONS = R"(# test printers
default 2

[PostScript]
type K
language postscript
paper 4 3 in
mode 0 100 10 10 390 290
mode 1 100 10 10 390 290
mode 2 100 20 30 380 270

[PDF]
type R
language pdf
paper 4 3 in
mode 0 100 10 10 390 290
mode 1 100 10 10 390 290
mode 2 100 20 30 380 270

[PNG]
type Y
language png
mode 0 100 0 0 400 300
mode 1 100 0 0 400 300
mode 2 100 0 0 400 300
)";

// Printers are numbered from 1 in the order of their sections in DEFINITIONS; loadPrinter(0)
// stands for the one on the "default" line.
constexpr int POSTSCRIPT = 1, PDF = 2, PNG = 3;
// Must agree with the resolution in the mode lines above: 4 x 3 inches at 100 dots give the 400 x
// 300 dots the page tests expect.
constexpr int DPI = 100;
// Pages are rendered at four times the printer's resolution and read at the centre of each
// printer dot: a renderer may place the picture a fraction of a dot off, and pdftoppm smooths
// pictures it does not blow up at least four times.
constexpr int ZOOM = 4;

// A screen rectangle of 40 x 30 pixels at (5, 7) in every colour, blocks of 3 x 2 pixels
// with odd steps, so that a wrong column or row shows.
constexpr int LEFT = 5, TOP = 7, RIGHT = 44, BOTTOM = 36;
// Colours run 0 to 15. Pixel (8, 9) is one block right and one down, so 1 + 1 * 5 = 6; the last
// pixel (44, 36) gives 13 + 14 * 5 = 83, and 83 % 16 = 3. A step of 5 per block row keeps
// neighbouring rows from looking alike. Pixels left of LEFT or above TOP are not meant to be asked
// for, as the differences would go negative.
int screenColour(int x, int y) {
    return ((x - LEFT) / 3 + (y - TOP) / 2 * 5) % 16;
}

// A kit with one of the test printers loaded and a file output already open in a folder of its
// own. Tests that need another output open it over this one or abandon this one first.
struct Printed {
    // Declared before the kit, so destroyed after it: the folder object outlives a kit that still
    // has an output open in it.
    TempFolder tmp;
    PrintKit kit;
    std::string output;
    int calls = 0;

    explicit Printed(int printer, const std::string& name = "page.out") {
        kit.setDefinitionFile(tmp.write("ZT.PDT", DEFINITIONS));
        kit.setPixelReader(screenColour);
        // The hook holds `this`, so a Printed must stay where it was built. Answering 0 lets the
        // print go on; a test that wants to stop it sets a hook of its own.
        kit.setProgressHook([this] {
            ++calls;
            return 0;
        });
        EXPECT_TRUE(kit.loadPrinter(printer));
        kit.setOutputKind(PrintKit::FILE_OUTPUT);
        output = tmp.file(name);
        EXPECT_EQ(kit.openOutput(output), 0) << kit.errorText();
    }

    // Scales are percentages; rotation is 0 for upright, 1 for a quarter turn left and 3 for a
    // quarter turn right. It ends by closing the output, so another print needs openOutput again.
    void print(int model, int scaleX, int scaleY, int rotation = 0) {
        kit.setColourModel(model);
        // In the PostScript and PDF printers, mode 2 has a narrower printable area than modes 0
        // and 1, with unequal margins, so a print made in the wrong mode or with its axes swapped
        // lands in the wrong place.
        kit.setMode(2);
        kit.setRotation(rotation);
        kit.setScale(scaleX, scaleY);
        kit.printRectangle(LEFT, TOP, RIGHT, BOTTOM);
        kit.endPage();
        kit.closeOutput();
        // The steps above are not checked one by one; the error state after closing speaks for the
        // whole print, including what is written at the close.
        EXPECT_EQ(kit.errorState(), 0) << kit.errorText();
    }
};

// The screen pixel that page dot (x, y) of the picture shows, as the scale and rotation place
// it: upright, or turned a quarter to the left or right.
struct Placement {
    // Position and size on the page in printer dots, after the turn: columns and rows are already
    // swapped for a quarter turn, while scaleX and scaleY still belong to the screen's axes.
    int left, top, columns, rows;
    int scaleX, scaleY, rotation;

    // Takes a dot relative to the picture's corner, turns it back to the upright picture, then
    // divides the scale out. At 275 x 130 % the upright picture is 110 x 39 dots. With rotation 1,
    // dot (0, 0) becomes x = 109, y = 0, and 109 * 100 / 275 = 39 gives the screen's top right
    // pixel. With rotation 3 it becomes x = 0, y = 38, and 38 * 100 / 130 = 29 gives the bottom
    // left one.
    int colourAt(int px, int py) const {
        int width = (RIGHT - LEFT + 1) * scaleX / 100, height = (BOTTOM - TOP + 1) * scaleY / 100;
        int x = px, y = py;
        if (rotation == 1)
            x = width - 1 - py, y = px;
        else if (rotation == 3)
            x = py, y = height - 1 - px;
        return screenColour(LEFT + x * 100 / scaleX, TOP + y * 100 / scaleY);
    }
};

// The picture centred across the printable area of mode 2, at its top.
Placement placed(int scaleX, int scaleY, int rotation, int areaLeft, int areaTop, int areaRight) {
    // Sizes round down to whole dots. At 250 x 300 % upright the picture is 100 x 90 dots, so in
    // an area from 20 to 380 it starts at 20 + (360 - 100) / 2 = 150. At 275 x 130 % turned, it is
    // 39 dots wide and starts at 20 + 321 / 2 = 180, the odd spare dot going to the right.
    int width = (RIGHT - LEFT + 1) * scaleX / 100, height = (BOTTOM - TOP + 1) * scaleY / 100;
    int columns = rotation ? height : width, rows = rotation ? width : height;
    return {areaLeft + (areaRight - areaLeft - columns) / 2,
            areaTop,
            columns,
            rows,
            scaleX,
            scaleY,
            rotation};
}

// Compares every dot of the rendered page (`zoom` pixels a dot) with what `expected` says of
// its screen colour, and the paper around the picture with `paper`.
void expectPage(const Raster& page, int zoom, const Placement& p,
                const std::function<std::vector<int>(int colour)>& expected,
                const std::vector<int>& paper) {
    // Mismatches are all counted but just the first five are reported, so a picture one dot off
    // does not flood the output with thousands of failures.
    int wrong = 0;
    for (int y = 0; y < page.height / zoom; ++y) {
        for (int x = 0; x < page.width / zoom; ++x) {
            bool inside = x >= p.left && x < p.left + p.columns && y >= p.top && y < p.top + p.rows;
            std::vector<int> want = inside ? expected(p.colourAt(x - p.left, y - p.top)) : paper;
            // Reads the middle of the dot's block: at zoom 4 that is pixel 2 of 0 to 3, away from
            // blended edges; at zoom 1 the offset is 0 and the pixel itself is read.
            const std::uint8_t* dot = page.at(x * zoom + zoom / 2, y * zoom + zoom / 2);
            std::vector<int> got(dot, dot + page.channels);
            if (got != want && wrong++ < 5)
                ADD_FAILURE() << "dot " << x << "," << y << (inside ? " in" : " outside")
                              << " the picture";
        }
    }
    EXPECT_EQ(wrong, 0);
}

std::vector<int> rgbOf(int colour) {
    const Rgb& c = VGA_PALETTE[colour];
    return {c.r, c.g, c.b};
}

// Inks are the complement of the light. The fourth value is the black ink, which this model leaves
// at 0, since the rendered page has four channels either way.
std::vector<int> cmyOf(int colour) {
    const Rgb& c = VGA_PALETTE[colour];
    return {255 - c.r, 255 - c.g, 255 - c.b, 0};
}

// The part common to all three inks moves to black. Light of 170, 85, 0 needs inks 85, 170, 255;
// taking out the common 85 leaves 0, 85, 170 and black 85.
std::vector<int> cmykOf(int colour) {
    auto v = cmyOf(colour);
    int k = std::min({v[0], v[1], v[2]});
    return {v[0] - k, v[1] - k, v[2] - k, k};
}

// The device decides the channels read back: ppmraw gives RGB and pamcmyk32 gives the four inks as
// they are, so that a split into the wrong inks is not hidden by a conversion to RGB.
std::string renderPostScript(const std::string& file, const std::string& device) {
    std::string out = file + ".pnm";
    int status = test::runTool({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=" + device,
                                "-r" + std::to_string(DPI * ZOOM), "-sOutputFile=" + out, file});
    EXPECT_EQ(status, 0) << "Ghostscript could not render " << file;
    return out;
}

TEST(PrintKit, PostScriptPagesShowThePictureInEachColourModel) {
    struct Case {
        int model;
        const char* device;
        std::function<std::vector<int>(int)> inks;
        std::vector<int> paper;
    } cases[] = {
        {0x30, "ppmraw", rgbOf, {255, 255, 255}},
        {0x40, "pamcmyk32", cmyOf, {0, 0, 0, 0}},
        {0x50, "pamcmyk32", cmykOf, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        // The trace shows the model in decimal: 48, 64 and 80 for 0x30, 0x40 and 0x50.
        SCOPED_TRACE(c.model);
        Printed printed(POSTSCRIPT, "page.ps");
        printed.print(c.model, 250, 300, 0);
        auto page = test::readNetpbm(renderPostScript(printed.output, c.device));
        ASSERT_TRUE(page);
        EXPECT_EQ(page->width, 400 * ZOOM);
        EXPECT_EQ(page->height, 300 * ZOOM);
        expectPage(*page, ZOOM, placed(250, 300, 0, 20, 30, 380), c.inks, c.paper);
    }
}

TEST(PrintKit, PdfPagesShowThePictureTurnedAQuarter) {
    for (int rotation : {1, 3}) {
        SCOPED_TRACE(rotation);
        Printed printed(PDF, "page.pdf");
        // The two scales differ widely, so a turn that swaps them, or applies them to the page's
        // axes and not the screen's, gives a picture of the wrong shape.
        printed.print(0x30, 275, 130, rotation);
        std::string prefix = printed.tmp.file("rendered");
        // With -singlefile pdftoppm adds no page number to the prefix, so the name read below is
        // known beforehand.
        ASSERT_EQ(test::runTool({"pdftoppm", "-r", std::to_string(DPI * ZOOM), "-singlefile",
                                 printed.output, prefix}),
                  0);
        auto page = test::readNetpbm(prefix + ".ppm");
        ASSERT_TRUE(page);
        EXPECT_EQ(page->width, 400 * ZOOM);
        EXPECT_EQ(page->height, 300 * ZOOM);
        expectPage(*page, ZOOM, placed(275, 130, rotation, 20, 30, 380), rgbOf, {255, 255, 255});
    }
}

TEST(PrintKit, APicturePrinterWritesThePictureAlone) {
    Printed printed(PNG, "picture.png");
    printed.print(0x40, 333, 250, 1);
    EXPECT_EQ(test::runTool({"pngcheck", "-q", printed.output}), 0);
    auto picture = test::readPng(printed.output);
    ASSERT_TRUE(picture);
    // 40 x 30 pixels at 333 x 250 % make 133 x 75 dots, turned to 75 columns and 133 rows. The
    // area matters just for the position, which is set to 0 below because the file holds no paper
    // around the picture; that is also why expectPage can be given an empty paper colour.
    Placement p = placed(333, 250, 1, 0, 0, 400);
    EXPECT_EQ(picture->width, p.columns);
    EXPECT_EQ(picture->height, p.rows);
    p.left = p.top = 0;
    // A picture shows the screen's colours whatever inks the printer would use.
    expectPage(*picture, 1, p, rgbOf, {});
}

TEST(PrintKit, BlackAndWhiteHalftonesEachColoursBrightness) {
    // The picture is 320 x 240 dots, exactly the height of mode 2's area (30 to 270), so no
    // halftone cell is cut off at the bottom.
    Printed printed(PDF, "mono.pdf");
    // Upright at 800 %: each screen pixel is 8 x 8 dots, four whole cells of the halftone.
    printed.print(0x20, 800, 800, 0);
    std::string prefix = printed.tmp.file("rendered");
    ASSERT_EQ(test::runTool({"pdftoppm", "-gray", "-r", std::to_string(DPI * ZOOM), "-singlefile",
                             printed.output, prefix}),
              0);
    auto page = test::readNetpbm(prefix + ".pgm");
    ASSERT_TRUE(page);
    Placement p = placed(800, 800, 0, 20, 30, 380);
    for (int sy = 0; sy < 30; ++sy) {
        for (int sx = 0; sx < 40; ++sx) {
            // `other` counts grey dots, which would mean that the rendering had smoothed the
            // picture and the count of white dots could not be trusted.
            int white = 0, other = 0;
            for (int dy = 0; dy < 8; ++dy) {
                for (int dx = 0; dx < 8; ++dx) {
                    int x = p.left + sx * 8 + dx, y = p.top + sy * 8 + dy;
                    int v = *page->at(x * ZOOM + ZOOM / 2, y * ZOOM + ZOOM / 2);
                    white += v == 255;
                    other += v != 255 && v != 0;
                }
            }
            const Rgb& c = VGA_PALETTE[screenColour(LEFT + sx, TOP + sy)];
            double brightness = 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
            EXPECT_EQ(other, 0) << "only black and white dots";
            // The share of white among 64 dots is brought to the 0 to 255 scale. One dot counts
            // for about 4, so the tolerance of 16 allows each of the four 16-dot cells to be one
            // dot off (4 * 255 / 64 = 15.9).
            EXPECT_NEAR(white * 255.0 / 64, brightness, 16.0) << "pixel " << sx << "," << sy;
        }
    }
}

TEST(PrintKit, TheProgressHookRunsBetweenRowsAndCanStopThePrint) {
    {
        Printed printed(PDF, "whole.pdf");
        printed.print(0x30, 100, 100);
        // At 100 % the 30 screen rows make 30 printed rows, with 29 gaps between them; the hook
        // does not run after the last row, though the counters do reach 30.
        EXPECT_EQ(printed.calls, 29) << "between the 30 rows";
        EXPECT_EQ(printed.kit.progressCounters().done, 30);
        EXPECT_EQ(printed.kit.progressCounters().total, 30);
    }
    Printed printed(PDF, "stopped.pdf");
    PrintKit::ProgressCounters seen;
    // Replaces the counting hook. `seen` keeps the counters of the latest call, so finding 7 in it
    // after the print also shows that the hook was not called again once it had answered -1.
    printed.kit.setProgressHook([&] {
        seen = printed.kit.progressCounters();
        return seen.done == 7 ? -1 : 0;
    });
    printed.kit.setScale(200, 200);
    printed.kit.printRectangle(LEFT, TOP, RIGHT, BOTTOM);
    EXPECT_EQ(seen.done, 7);
    // The total counts printed rows, not screen rows: 30 pixels at 200 % make 60.
    EXPECT_EQ(seen.total, 60);
    printed.kit.closeOutput(); // no page ended
    // A print stopped by the hook is no error, and closing still writes a complete PDF, with no
    // pages and none of the partial picture.
    EXPECT_EQ(printed.kit.errorState(), 0) << printed.kit.errorText();
    std::string pdf = printed.tmp.read("stopped.pdf");
    EXPECT_NE(pdf.find("/Count 0"), std::string::npos);
    EXPECT_EQ(pdf.find("/Image"), std::string::npos);
    EXPECT_NE(pdf.find("startxref"), std::string::npos) << "a finished document";
}

// An output never closed on purpose (the kit going in the middle of a print) was not finished:
// even a whole page replaces no earlier file, and leaves nothing beside it.
TEST(PrintKit, AKitThatGoesWithItsOutputOpenReplacesNothing) {
    TempFolder tmp;
    const std::string earlier = "%!PS the print before\n";
    tmp.write("page.ps", earlier);
    {
        // The inner block ends the kit's life before the folder is looked at. The page is complete
        // by then and closeOutput is the one step left out.
        PrintKit kit;
        kit.setDefinitionFile(tmp.write("ZT.PDT", DEFINITIONS));
        kit.setPixelReader(screenColour);
        ASSERT_TRUE(kit.loadPrinter(POSTSCRIPT));
        kit.setOutputKind(PrintKit::FILE_OUTPUT);
        ASSERT_EQ(kit.openOutput(tmp.file("page.ps")), 0) << kit.errorText();
        kit.printRectangle(LEFT, TOP, RIGHT, BOTTOM);
        kit.endPage();
        EXPECT_EQ(kit.errorState(), 0) << kit.errorText();
    }
    EXPECT_EQ(tmp.read("page.ps"), earlier);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 2)
        << "ZT.PDT and page.ps alone";
}

TEST(PrintKit, PrintsToTheDevicesOfLpt1AndLpt2) {
    TempFolder tmp;
    // A plain file stands in for the printer device, so that what was sent to it can be read back.
    const std::string device = tmp.write("lp-second", "");
    EnvVar lpt1("ZT_LPT1", tmp.file("no-such-device"));
    EnvVar lpt2("ZT_LPT2", device);
    PrintKit kit;
    kit.setDefinitionFile(tmp.write("ZT.PDT", DEFINITIONS));
    kit.setPixelReader(screenColour);
    // loadPrinter answers the letter of the printer's "type" line, here R of the PDF section.
    ASSERT_EQ(kit.loadPrinter(0), 'R') << "printer 2, the default";
    kit.setOutputKind(PrintKit::DEVICE_OUTPUT);

    EXPECT_NE(kit.openOutput("LPT1"), 0);
    EXPECT_NE(kit.errorState(), 0);
    EXPECT_EQ(kit.errorText(),
              "Cannot open LPT1 (" + tmp.file("no-such-device") + "):\nNo such file or directory");
    EXPECT_FALSE(std::filesystem::exists(tmp.file("no-such-device"))) << "never made up";
    // Clears the first failure, so that the text checked next can come from the next openOutput
    // alone.
    kit.resetError();
    EXPECT_EQ(kit.errorState(), 0);
    EXPECT_EQ(kit.errorText(), "");

    EXPECT_NE(kit.openOutput("PRN"), 0);
    EXPECT_EQ(kit.errorText(), "Unknown printer port \"PRN\"");
    kit.resetError();

    // Port names are taken without regard to case.
    ASSERT_EQ(kit.openOutput("lpt2"), 0) << kit.errorText();
    kit.printRectangle(LEFT, TOP, RIGHT, BOTTOM);
    kit.endPage();
    kit.closeOutput();
    EXPECT_EQ(kit.errorState(), 0) << kit.errorText();
    EXPECT_EQ(tmp.read("lp-second").rfind("%PDF-1.4", 0), 0u);
    EXPECT_EQ(test::runTool({"pdfinfo", device}), 0);
}

// A printer that takes nothing more (a full device) is told with the reason, not taken as printed.
TEST(PrintKit, AFullDeviceIsToldAsAFailedWrite) {
    // On Linux /dev/full can be opened, but each write to it fails for lack of space, so the
    // failure here comes from writing and not from opening.
    TempFolder tmp;
    EnvVar lpt1("ZT_LPT1", "/dev/full");
    PrintKit kit;
    kit.setDefinitionFile(tmp.write("ZT.PDT", DEFINITIONS));
    kit.setPixelReader(screenColour);
    ASSERT_EQ(kit.loadPrinter(1), 'K');
    kit.setOutputKind(PrintKit::DEVICE_OUTPUT);
    // The document's first bytes go out as the output opens.
    EXPECT_NE(kit.openOutput("LPT1"), 0);
    EXPECT_NE(kit.errorState(), 0);
    EXPECT_EQ(kit.errorText(), "Cannot write to LPT1 (/dev/full):\nNo space left on device");
    kit.closeOutput();
}

TEST(PrintKit, AFileOutputReplacesTheFile) {
    TempFolder tmp;
    // Far longer than the small PNG written over it, so a file overwritten in place without being
    // cut short would still show a run of x at its end.
    const std::string old = std::string(100000, 'x');
    tmp.write("PRINT.OUT", old);
    Printed printed(PNG);
    // The output on page.out that the constructor opened is still open here; this call turns the
    // print to PRINT.OUT.
    printed.kit.openOutput(tmp.file("PRINT.OUT"));
    printed.print(0x30, 100, 100);
    std::string now = tmp.read("PRINT.OUT");
    // A PNG file begins with a byte that is not text, followed by the letters PNG, hence the
    // offset of 1.
    EXPECT_EQ(now.substr(1, 3), "PNG");
    EXPECT_EQ(now.find("xxxx"), std::string::npos);
    EXPECT_EQ(test::runTool({"pngcheck", "-q", tmp.file("PRINT.OUT")}), 0);

    EXPECT_NE(printed.kit.openOutput(tmp.file("no-folder/PRINT.OUT")), 0);
    EXPECT_EQ(printed.kit.errorText(),
              "Cannot open " + tmp.file("no-folder/PRINT.OUT") + ":\nNo such file or directory");
}

// The files of a folder, by name.
std::vector<std::string> folderNames(const TempFolder& tmp) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(tmp.path()))
        names.push_back(entry.path().filename().string());
    // Directory entries come in no set order. Sorting is by byte, so "ZT.PDT" comes before
    // "big.png" in the lists compared below.
    std::sort(names.begin(), names.end());
    return names;
}

// The earlier file stays whole while the print runs and after a print that is given up; a print
// closed whole takes its place, permissions and all, and nothing else is left in the folder.
TEST(PrintKit, AFileTakesTheEarlierOnesPlaceOnlyWhenThePrintCloses) {
    const std::string old(100000, 'x');
    {
        Printed printed(PNG, "big.png");
        printed.kit.abandonOutput();
        EXPECT_EQ(folderNames(printed.tmp), (std::vector<std::string>{"ZT.PDT"}))
            << "a new name given up leaves no file";
    }
    Printed given(PNG, "big.png");
    // The constructor has already opened big.png; giving that up first lets the earlier file be
    // put in place before the output is opened anew.
    given.kit.abandonOutput();
    given.tmp.write("big.png", old);
    ::chmod(given.output.c_str(), 0640);
    ASSERT_EQ(given.kit.openOutput(given.output), 0) << given.kit.errorText();
    given.kit.setScale(100, 100);
    given.kit.printRectangle(LEFT, TOP, RIGHT, BOTTOM);
    // Read while the output is open and the rows have been handed over, when a print writing
    // straight into the file would already have changed it.
    EXPECT_EQ(given.tmp.read("big.png"), old) << "while the print runs";
    given.kit.abandonOutput();
    EXPECT_EQ(given.tmp.read("big.png"), old) << "after a print given up";
    EXPECT_EQ(folderNames(given.tmp), (std::vector<std::string>{"ZT.PDT", "big.png"}));

    ASSERT_EQ(given.kit.openOutput(given.output), 0) << given.kit.errorText();
    given.print(0x30, 100, 100);
    EXPECT_EQ(test::runTool({"pngcheck", "-q", given.output}), 0);
    struct stat status {};
    ASSERT_EQ(::stat(given.output.c_str(), &status), 0);
    // The mask keeps the set-id and sticky bits as well, so the mode must be exactly 0640, with
    // nothing added.
    EXPECT_EQ(status.st_mode & 07777, 0640U);
    EXPECT_EQ(folderNames(given.tmp), (std::vector<std::string>{"ZT.PDT", "big.png"}));
}

// A link names the file that is replaced, and stays a link; a name that is no plain file (a
// device) is written straight through.
TEST(PrintKit, AFileOutputFollowsLinksAndWritesDevicesThrough) {
    Printed printed(PNG, "real.png");
    printed.kit.abandonOutput();
    printed.tmp.write("real.png", "old");
    const std::string link = printed.tmp.file("link.png");
    std::filesystem::create_symlink(printed.output, link);
    ASSERT_EQ(printed.kit.openOutput(link), 0) << printed.kit.errorText();
    printed.print(0x30, 100, 100);
    // Putting a new file in place of the link itself would fail twice here: the link would be
    // gone, and real.png would still hold "old".
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(test::runTool({"pngcheck", "-q", printed.output}), 0);

    ASSERT_EQ(printed.kit.openOutput("/dev/null"), 0) << printed.kit.errorText();
    printed.print(0x30, 100, 100);
    // A kit that replaced /dev/null as it replaces plain files would leave an ordinary file there,
    // if run with the rights to do so.
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(PrintKit, ReadsTheDefinitionFileAndRewritesOnlyItsDefaultLine) {
    TempFolder tmp;
    const std::string file = tmp.write("ZT.PDT", DEFINITIONS);
    chmod(file.c_str(), 0640);
    PrintKit kit;
    kit.setDefinitionFile(file);
    EXPECT_EQ(kit.defaultPrinter(), 2);
    ASSERT_EQ(kit.printerCount(), 3);
    // The caller sizes the list to the number of printers before printerNames fills it.
    std::vector<std::string> names(3);
    EXPECT_EQ(kit.printerNames(names), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"PostScript", "PDF", "PNG"}));

    EXPECT_EQ(kit.makeDefault(3), 0) << kit.errorText();
    std::string expected = DEFINITIONS;
    expected.replace(expected.find("default 2"), 9, "default 3");
    // The whole text is compared, so the comment line, the blank lines and the printers' sections
    // must come through the rewrite unchanged.
    EXPECT_EQ(tmp.read("ZT.PDT"), expected);
    struct stat st {};
    stat(file.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
    EXPECT_EQ(kit.defaultPrinter(), 3);
    // The new default holds at once, without setting the definition file again: printer 3 is the
    // PNG one, type Y.
    EXPECT_EQ(kit.loadPrinter(0), 'Y');
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(tmp.path()), {}), 1)
        << "no file left beside it";

    // A number past the last printer is refused before anything is written, as the unchanged file
    // below shows.
    EXPECT_EQ(kit.makeDefault(4), -1);
    EXPECT_EQ(kit.errorText(), "There is no printer 4 in " + file);
    EXPECT_EQ(tmp.read("ZT.PDT"), expected);
}

TEST(PrintKit, ADamagedDefinitionFileSetsTheErrorState) {
    TempFolder tmp;
    std::string text = DEFINITIONS;
    text.replace(text.find("language pdf"), 12, "language pcl");
    PrintKit kit;
    kit.setDefinitionFile(tmp.write("ZT.PDT", text));
    EXPECT_LT(kit.defaultPrinter(), 0);
    EXPECT_EQ(kit.errorState(), PrintKit::DEFINITION_ERROR);
    EXPECT_EQ(kit.errorText(), tmp.file("ZT.PDT") +
                                   ", line 14:\nunknown page language \"pcl\" (postscript, pdf "
                                   "or png)");
    EXPECT_LT(kit.printerCount(), 0);
    std::vector<std::string> names(3);
    EXPECT_NE(kit.printerNames(names), 0);
    EXPECT_EQ(kit.makeDefault(1), -1);
    EXPECT_EQ(tmp.read("ZT.PDT"), text) << "a damaged file is left as it is";
    // Printer 1's own section is intact, but one bad line makes the whole file unusable.
    EXPECT_FALSE(kit.loadPrinter(1));

    // The new failure takes the place of the earlier text without a call of resetError in between.
    kit.setDefinitionFile(tmp.file("missing.pdt"));
    EXPECT_LT(kit.printerCount(), 0);
    EXPECT_EQ(kit.errorText(),
              "Cannot read " + tmp.file("missing.pdt") + ":\nNo such file or directory");
}

} // namespace
} // namespace zt
