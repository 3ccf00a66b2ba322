// The Sky View's speed: one sky of 24 satellites of four systems reaching the real window on
// the headless toolkit through the packet dispatch, drawn anew (a satellite moved each time),
// and the same sky again, which draws nothing.

#include "link/packet_dispatch.h"
#include "platform/toolkit/toolkit.h"
#include "platform/toolkit/widgets/menu_bar.h"
#include "platform/toolkit/widgets/widgets.h"
#include "screen/sky_view_window.h"
#include "screen/window_manager.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace zt {
namespace {

[[noreturn]] void benchFatal(const std::string& message) {
    throw std::runtime_error(message);
}

// Six satellites of each system spread over the sky, two of each unused, one without an
// azimuth; `turn` moves them all round by as many degrees.
GnssSky skyOfFourSystems(int turn) {
    const GnssSystem systems[] = {GnssSystem::gps, GnssSystem::glonass, GnssSystem::galileo,
                                  GnssSystem::beidou};
    GnssSky sky;
    for (int s = 0; s < 4; ++s)
        for (int i = 0; i < 6; ++i) {
            GnssSatellite satellite;
            satellite.system = systems[s];
            satellite.number = static_cast<std::uint16_t>(1 + 6 * s + i);
            satellite.elevation = static_cast<std::uint8_t>(10 + 13 * i);
            if (i != 5)
                satellite.azimuth = static_cast<std::uint16_t>((90 * s + 61 * i + turn) % 360);
            satellite.snr = static_cast<std::uint8_t>(20 + 4 * i);
            satellite.used = i < 4;
            sky.push_back(satellite);
        }
    return sky;
}

class SkyViewBench {
  public:
    SkyViewBench() {
        ToolkitOptions options;
        options.display = DisplayKind::HEADLESS;
        toolkit_ = std::make_unique<Toolkit>(options);
        toolkit_->start();
        widgets_ = std::make_unique<Widgets>(*toolkit_);
        windows_ = std::make_unique<WindowManager>(*widgets_, colours_, benchFatal);
        windows_->recordScreenSize();
        window_ = std::make_unique<SkyViewWindow>(*windows_, dispatch_);
        window_->open(item_);
    }
    PacketDispatch& dispatch() { return dispatch_; }

  private:
    ColourPreferences colours_;
    std::unique_ptr<Toolkit> toolkit_;
    std::unique_ptr<Widgets> widgets_;
    std::unique_ptr<WindowManager> windows_;
    PacketDispatch dispatch_;
    std::unique_ptr<SkyViewWindow> window_;
    MenuItem item_;
};

void BM_SkyViewRedraw(benchmark::State& state) {
    SkyViewBench bench;
    const GnssSky skies[] = {skyOfFourSystems(0), skyOfFourSystems(1)};
    int i = 0;
    for (auto _ : state)
        bench.dispatch().takeSky(skies[i++ % 2]);
}
BENCHMARK(BM_SkyViewRedraw)->Unit(benchmark::kMicrosecond);

void BM_SkyViewSameSky(benchmark::State& state) {
    SkyViewBench bench;
    const GnssSky sky = skyOfFourSystems(0);
    for (auto _ : state)
        bench.dispatch().takeSky(sky);
}
BENCHMARK(BM_SkyViewSameSky)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace zt
