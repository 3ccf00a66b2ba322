#pragma once

#include "common/config_settings.h"
#include "plot/position_statistics.h"

#include <functional>

namespace zt {

class Widgets;

// The Options menu's "Set Truth From Mean": the mean position of the plot's statistics becomes
// the truth (its altitude too, once a fix gave one), as if typed into the Plot Options dialog,
// so that the dialog's Save writes it. A truth given before is replaced only when the user says
// so; without a fix there is no mean, which a note says. `truthChanged` redraws what shows the
// truth. Answers 1.
int setTruthFromMean(Widgets& widgets, const PositionStatistics& stats, InitSettings& init,
                     const std::function<void()>& truthChanged);

} // namespace zt
