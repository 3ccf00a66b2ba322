#pragma once

#include "common/geodesy.h"

#include <array>
#include <cstdint>
#include <functional>
#include <utility>

namespace zt {

// Slots for range rings; radiusCount says how many of them are in use.
constexpr int PLOT_RADIUS_SLOTS = 9;

// The view and the limits of the Lat-Lon-Alt plot. East-west widths are held in
// latitude-equivalent degrees (ground distance / METRES_PER_DEGREE), so that a width means the
// same ground distance in both directions. The member initialisers are the built-in values in
// force before ZT.INI is read: the whole globe, nine rings from 10 m to 100 km.
struct PlotSettings {
    double LatFindWidth = 1000.0; // degrees
    double LonFindWidth = 1000.0; // latitude-equivalent degrees
    double LatCenter = 0.0;       // degrees, north positive
    double LonCenter = 0.0;       // degrees, east positive
    double LatWidth = 180.0;      // degrees, north-south extent of the view
    double LonWidth = 180.0;      // latitude-equivalent degrees, east-west extent
    double ReSizeFactor = 2.0;    // zoom factor
    double latLonShare = 0.75;    // share of the plot height for Lat-Lon beside the altitude plot
    double AltCenter = 0.0;       // metres
    double AltWidth = 200.0;      // metres, extent of the altitude band
    double AltFindWidth = 200.0;  // metres
    std::int32_t MaxStore = 1800; // reports kept by the plot's store
    std::uint8_t radiusCount = 9; // valid entries of radii; the others are never read
    std::array<double, PLOT_RADIUS_SLOTS> radii = {10,   50,    100,   500,   1000,
                                                   5000, 10000, 50000, 100000}; // metres
    std::int16_t AutoTrack = 0; // percent of the half-extent; 0 or less disables it
    bool ringsOnTruth = false;  // the range rings around the truth instead of the view centre

    bool operator==(const PlotSettings&) const = default;
};

// Whether handing in new settings redraws the plot window.
enum class Redraw { NO, YES };

// The one owner of the plot settings. Other parts exchange the record whole: they take a copy,
// change it and hand it back. The plot window, once it exists, installs a redraw handler; a
// hand-over with Redraw::YES calls it (the handler itself knows whether the window is open).
class PlotSettingsOwner {
  public:
    PlotSettings getPlotSettings() const { return settings_; }

    void setPlotSettings(const PlotSettings& settings, Redraw redraw);

    // Installs (or, given an empty function, removes) the routine that redraws the plot window.
    void setRedrawHandler(std::function<void()> handler) { redrawHandler_ = std::move(handler); }

  private:
    PlotSettings settings_;
    std::function<void()> redrawHandler_;
};

} // namespace zt
