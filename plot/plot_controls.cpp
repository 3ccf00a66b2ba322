/*
 * Announces the Status window again, though only while it is open, and hands out the configured
 * true position.
 */
#include "plot/plot_controls.h"

namespace zt {

void LinkPlotControls::refreshStatus() {
    if (WindowRecord* status = windows_.windowFind("Status"); status && status->open)
        windows_.announce(*status);
}

GeoPosition LinkPlotControls::truthPosition() const {
    const InitSettings& init = config_.initSettings();
    return {init.trueLat, init.trueLon, init.trueAlt};
}

} // namespace zt
