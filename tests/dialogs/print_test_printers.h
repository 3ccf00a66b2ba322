#pragma once

#include "tests/platform/printkit/page_raster.h"
#include "tests/support/screenshot_image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace zt::test {

// Three printers, one a page language, at 50 dots per inch on a sheet whose printable area
// takes the desktop turned a quarter at about 100 %: 645 x 461 pixels with the margins,
// 650 x 460 dots, so the scale is 100 % along the desktop's width and 99 % along its height.
inline const std::string TEST_PRINTERS = R"(default 1
[Test PostScript]
type R
language postscript
paper 9.2 13 in
mode 0 50 0 0 460 650
mode 1 50 0 0 460 650
mode 2 50 0 0 460 650
[Test PDF]
type R
language pdf
paper 9.2 13 in
mode 0 50 0 0 460 650
mode 1 50 0 0 460 650
mode 2 50 0 0 460 650
[Test PNG]
type Y
language png
mode 0 50 0 0 460 650
mode 1 50 0 0 460 650
mode 2 50 0 0 460 650
)";

// Script keys that empty the "Enter Print Filename" box's field and type `text` into it.
inline std::string typedFileName(const std::string& text) {
    std::string keys = "key End\n";
    for (int i = 0; i < 32; ++i)
        keys += "key Backspace\n";
    return keys + "text " + text + "\n";
}

// The scale the Print command computes for these printers: 100 % along the desktop's width,
// 99 % along its height.
constexpr int TEST_SCALE_X = 100, TEST_SCALE_Y = 99;

// Pages of the test printers are rendered at 200 dots per inch, 4 pixels a printer dot; the
// desktop's picture is centred across the sheet's 460 dots.
constexpr int RENDER_ZOOM = 4;
constexpr int TEST_PICTURE_LEFT = (460 - 456 * TEST_SCALE_Y / 100) / 2;

// A PostScript document rendered by Ghostscript, or a PDF document by pdftoppm, at 200 dots
// per inch, into the Netpbm file `ppm`; nothing when it could not be rendered.
inline std::optional<Raster> renderPostScript(const std::string& document, const std::string& ppm) {
    if (runTool({"gs", "-q", "-dSAFER", "-dBATCH", "-dNOPAUSE", "-sDEVICE=ppmraw", "-r200",
                 "-sOutputFile=" + ppm, document}) != 0)
        return std::nullopt;
    return readNetpbm(ppm);
}
inline std::optional<Raster> renderPdf(const std::string& document, const std::string& ppm) {
    const std::string prefix = ppm.substr(0, ppm.rfind('.'));
    if (runTool({"pdftoppm", "-r", "200", "-singlefile", document, prefix}) != 0)
        return std::nullopt;
    return readNetpbm(prefix + ".ppm");
}

// Compares the picture on a rendered page (`zoom` pixels a printer dot, starting `left` dots
// from the sheet's left edge) with the 640 x 456 desktop below the menu bar turned a quarter to
// the left, its top along the sheet's left edge, at `scaleX` printer dots per hundred pixels
// along the desktop's width and `scaleY` along its height: page row r shows screen column
// (rows - 1 - r) * 100 / scaleX, page column c screen row 24 + c * 100 / scaleY.
// `printed(x, y)` is the colour (0xRRGGBB) screen pixel (x, y) must print in.
inline void expectPrintedDesktop(const Raster& page, int zoom, int left,
                                 const std::function<std::uint32_t(int, int)>& printed,
                                 int scaleX = TEST_SCALE_X, int scaleY = TEST_SCALE_Y) {
    const int columns = 456 * scaleY / 100, rows = 640 * scaleX / 100;
    ASSERT_GE(page.width, (left + columns) * zoom);
    ASSERT_GE(page.height, rows * zoom);
    int wrong = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            const std::uint32_t want =
                printed((rows - 1 - row) * 100 / scaleX, 24 + column * 100 / scaleY);
            const std::uint8_t* dot =
                page.at((left + column) * zoom + zoom / 2, row * zoom + zoom / 2);
            const std::uint32_t got = dot[0] << 16 | dot[1] << 8 | dot[2];
            if (got != want && wrong++ < 5)
                ADD_FAILURE() << "dot " << column << "," << row << " of the picture";
        }
    }
    EXPECT_EQ(wrong, 0);
}

// The colour a screen pixel of the program's screenshot prints in, with the program's default
// colours: the windows' background 7 prints white, the plot's rings 4 black.
inline std::uint32_t printedColour(std::uint32_t screen) {
    if (screen == 0xAAAAAA)
        return 0xFFFFFF;
    if (screen == 0xAA0000)
        return 0x000000;
    return screen;
}

// The picture of the screenshot's desktop on a rendered page, as expectPrintedDesktop compares it.
inline void expectPrintedScreenshot(const Raster& page, int zoom, int left,
                                    const ScreenshotImage& shot, int scaleX = TEST_SCALE_X,
                                    int scaleY = TEST_SCALE_Y) {
    expectPrintedDesktop(
        page, zoom, left, [&](int x, int y) { return printedColour(shot.at(x, y)); }, scaleX,
        scaleY);
}

} // namespace zt::test
