/*
 * Times how long PrintKit takes to print a computed 640 x 456 screen picture to a PDF file. The
 * kit gets its pixels through a callback that derives each colour from the coordinates, so the
 * picture is the same on every pass. The definition and output files share a temporary folder,
 * removed after the loop.
 */
#include "platform/printkit/print_kit.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// A desktop-like picture of 640 x 456 pixels: a cyan desktop, four framed white windows with
// rows of dark text-like strokes, a plot of scattered points and range rings.
int desktopPixel(int x, int y) {
    struct Window {
        int left, top, right, bottom;
    } windows[] = {{4, 28, 300, 200}, {4, 206, 300, 330}, {4, 336, 300, 476}, {306, 28, 636, 476}};
    for (const auto& w : windows) {
        if (x < w.left || x > w.right || y < w.top || y > w.bottom)
            continue;
        // Tested before the title bar, so the frame also encloses the title: in the first window
        // rows 28 and 29 are frame, 30 to 43 title.
        if (x - w.left < 2 || w.right - x < 2 || y - w.top < 2 || w.bottom - y < 2)
            return 8;
        if (y - w.top < 16)
            return 1; // title bar
        if (w.left > 300) {
            int dx = x - 471, dy = y - 252;
            int r2 = dx * dx + dy * dy;
            // The right side uses the squared radius one pixel right and down; a ring shows where
            // that step crosses a multiple of 4000. With dx 63 and dy 0, 3969 and 4097 give 0 and
            // 1.
            if (r2 / 4000 != (r2 + 2 * dx + 2 * dy + 2) / 4000)
                return 4; // rings
            return (x * 7919 + y * 104729) % 97 == 0 ? 10 : 15;
        }
        return ((y - w.top) % 14 < 9 && (x * 31 + y / 14 * 17) % 11 < 6) ? 0 : 15;
    }
    return 3;
}

void printDesktopToPdf(benchmark::State& state) {
    char folder[] = "/tmp/zt-bench-XXXXXX";
    if (!mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::string definitions = std::string(folder) + "/ZT.PDT";
    // The unnamed stream closes when this statement ends, so the text is written out before the
    // kit needs it.
    std::ofstream(definitions) << "default 1\n[PDF]\ntype R\nlanguage pdf\npaper 8.5 11 in\n"
                                  "mode 0 75 0 0 600 825\nmode 1 150 0 0 1200 1650\n"
                                  "mode 2 300 0 0 2400 3300\n";
    const std::string output = std::string(folder) + "/desktop.pdf";
    std::size_t bytes = 0;
    for (auto _ : state) {
        zt::PrintKit kit;
        kit.setDefinitionFile(definitions);
        kit.setPixelReader([](int x, int y) { return desktopPixel(x, y); });
        kit.loadPrinter(0);
        kit.setOutputKind(zt::PrintKit::FILE_OUTPUT);
        kit.openOutput(output);
        kit.setColourModel(0x30);
        kit.setMode(2);
        kit.setRotation(1);
        // The scale the Print command computes for this page and the 640 x 456 desktop.
        kit.setScale(511, 520);
        kit.printRectangle(0, 24, 639, 479);
        kit.endPage();
        kit.closeOutput();
        if (kit.errorState())
            state.SkipWithError(kit.errorText().c_str());
        std::ifstream in(output, std::ios::binary | std::ios::ate);
        bytes = static_cast<std::size_t>(in.tellg());
    }
    state.counters["pdf_bytes"] = static_cast<double>(bytes);
    // rmdir removes only an empty folder, so both files go first.
    std::remove(output.c_str());
    std::remove(definitions.c_str());
    rmdir(folder);
}
BENCHMARK(printDesktopToPdf)->Unit(benchmark::kMillisecond);

} // namespace
