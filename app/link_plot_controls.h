#pragma once

#include "common/config_settings.h"
#include "dialogs/replay_control.h"
#include "link/receiver_link.h"
#include "plot/plot_window.h"
#include "screen/window_manager.h"

namespace zt {

// The plot's buttons on the program's receiver link: Go, Stop and the single step as the
// Control menu runs them, the replay speed, the Status window that shows it, the truth
// position of the configuration.
class LinkPlotControls final : public PlotControls {
  public:
    LinkPlotControls(ReceiverLink& link, ReplayControl& replay, const ConfigSettings& config,
                     WindowManager& windows)
        : link_(link), replay_(replay), config_(config), windows_(windows) {}

    bool running() const override { return replay_.isRunning(); }
    bool replayMode() const override { return link_.replaysAtGo(); }
    bool stepThrottle(int delta) override {
        return replay_.setThrottleIndex(replay_.getThrottleIndex() + delta) == 1;
    }
    void go() override { replay_.goCommand(); }
    void stop() override { replay_.stopCommand(); }
    void singleStep() override { replay_.stepCommand(); }
    void refreshStatus() override;
    GeoPosition truthPosition() const override;
    bool hasTruth() const override { return truthGiven(config_.initSettings()); }
    std::uint32_t session() const override { return link_.sessionNumber(); }

  private:
    ReceiverLink& link_;
    ReplayControl& replay_;
    const ConfigSettings& config_;
    WindowManager& windows_;
};

} // namespace zt
