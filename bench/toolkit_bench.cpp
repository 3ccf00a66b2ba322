// One redraw-sized batch of toolkit drawing, as the plot window's full redraw asks for it.

#include "platform/toolkit/drawing/painter.h"

#include <benchmark/benchmark.h>

#include <string>

namespace zt {
namespace {

void BM_RedrawBatch(benchmark::State& state) {
    Framebuffer screen(ScreenSize::VGA_640x480);
    Painter p(screen);
    const std::string line = "N 37\xF8 15' 30.25\"  W122\xF8 30' 12.50\"  1234.5m  12 fixes";
    for (auto _ : state) {
        p.setBackColour(7);
        p.eraseRect(screen.bounds());
        p.setClip(rectSet(40, 30, 600, 440));
        // 2,000 report markers: a filled dot with an outline.
        for (int i = 0; i < 2000; ++i) {
            const int x = 40 + (i * 37) % 560;
            const int y = 30 + (i * 53) % 410;
            const Rect r = rectSet(x - 2, y - 2, x + 2, y + 2);
            p.setPenColour(2);
            p.fillEllipse(r);
            p.setPenColour(0);
            p.frameEllipse(r);
        }
        // Nine range rings, the outer ones far larger than the screen.
        p.setPenColour(4);
        for (int k = 1; k <= 9; ++k) {
            const int half = 20 << k;
            p.frameEllipse(rectSet(320 - half, 240 - half, 320 + half, 240 + half));
        }
        // 200 dashed grid lines.
        p.setPenColour(8);
        p.setDash(DashStyle::DASHED);
        for (int i = 0; i < 200; ++i) {
            if (i % 2) {
                p.moveTo(40, 30 + i * 2);
                p.lineTo(600, 30 + i * 2);
            } else {
                p.moveTo(40 + i * 2, 30);
                p.lineTo(40 + i * 2, 440);
            }
        }
        p.setDash(DashStyle::SOLID);
        // 100 lines of text.
        p.clipToPort();
        p.setPenColour(0);
        for (int i = 0; i < 100; ++i)
            p.drawText(4, 12 + (i * 9) % 470, line);
        benchmark::DoNotOptimize(screen.pixels().data());
    }
}
BENCHMARK(BM_RedrawBatch)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zt
