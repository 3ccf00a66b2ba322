/*
 * Stores the settings before calling the redraw handler, which may be unset.
 */
#include "plot/plot_settings.h"

namespace zt {

void PlotSettingsOwner::setPlotSettings(const PlotSettings& settings, Redraw redraw) {
    settings_ = settings;
    if (redraw == Redraw::YES && redrawHandler_)
        redrawHandler_();
}

} // namespace zt
