/*
 * Redraws the Status window through the window manager and reads the truth position afresh from
 * the configuration at each call.
 */
#include "app/link_plot_controls.h"

#include "platform/toolkit/widgets/widgets.h"
#include "screen/status_window.h"

namespace zt {

void LinkPlotControls::refreshStatus() {
    refreshStatusWindow(windows_);
}

GeoPosition LinkPlotControls::truthPosition() const {
    const InitSettings& init = config_.initSettings();
    return {init.trueLat, init.trueLon, init.trueAlt};
}

} // namespace zt
