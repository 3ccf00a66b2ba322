/*
 * Takes the mean of the collected fixes as the true position, asking first when a truth is already
 * set, and calls truthChanged only after all three coordinates are stored.
 */
#include "dialogs/truth_from_mean.h"

#include "common/coordinates.h"
#include "common/format_text.h"
#include "platform/toolkit/widgets/message_box.h"
#include "screen/message_routines.h"

#include <string>

namespace zt {

namespace {

std::string positionText(double lat, double lon, double alt) {
    return latitudeText(lat, CoordLayout::PLAIN) + "  " + longitudeText(lon, CoordLayout::PLAIN) +
           formatText("  %.2f m", alt);
}

} // namespace

int setTruthFromMean(Widgets& widgets, const PositionStatistics& stats, InitSettings& init,
                     const std::function<void()>& truthChanged) {
    if (stats.fixCount == 0) {
        messageBox(widgets, "NOTE", "No fixes yet: the truth stays as it is.");
        return 1;
    }
    const StatisticsValues mean = statisticsMeans(stats);
    // Altitudes are counted apart from fixes, so there can be fixes without one; the old altitude
    // then stays, and the question shows that same value.
    const double alt = stats.altitudeCount > 0 ? mean.alt : init.trueAlt;
    if (truthGiven(init)) {
        const std::string question = "Replace the truth\n" +
                                     positionText(init.trueLat, init.trueLon, init.trueAlt) +
                                     "\nwith the mean of " + std::to_string(stats.fixCount) +
                                     " fixes\n" + positionText(mean.lat, mean.lon, alt) + "?";
        // Any answer but 1 leaves the settings untouched.
        if (confirmBox(widgets, std::nullopt, "CONFIRM", question) != 1)
            return 1;
    }
    init.trueLat = mean.lat;
    init.trueLon = mean.lon;
    init.trueAlt = alt;
    truthChanged();
    return 1;
}

} // namespace zt
