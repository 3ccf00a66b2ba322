#pragma once

#include "common/gnss_sky.h"
#include "screen/data_window.h"
#include "screen/shown_sky.h"

#include <optional>

namespace zt {

// The colour a system's satellites are drawn in, on the windows' grey.
int systemColour(GnssSystem system);

// The Sky View window: a polar plot of the sky, north up, with rings at elevations 0, 30 and
// 60 degrees; each satellite at its azimuth and elevation as a dot in its system's colour,
// filled when the fix uses it, labelled with its number. Beside the plot, a legend of the
// systems present and the satellites that cannot be placed (no azimuth or elevation given, as
// from the native receiver). The plot is drawn again only when the satellites changed.
class SkyViewWindow final : public DataWindow {
  public:
    SkyViewWindow(WindowManager& windows, PacketDispatch& dispatch);

    void restart() override;
    void redraw(const Rect& area) override;
    void frame() override;

    // The text column of the legend's names and the unplaced satellites, once created.
    int sideTextColumn() const;

  protected:
    bool shows(const AnnouncedRecord& record) const override {
        return ShownSky::tellsOfSatellites(record);
    }
    void keep(const AnnouncedRecord& record) override { shown_.take(record); }
    void drawValues(WindowRecord& win) override;
    void shownAfresh() override { plotStale_ = true; }

  private:
    struct Layout;

    Layout layoutOf(const WindowRecord& win) const;
    void drawPlot(const Layout& layout);
    void drawSatellite(const Layout& layout, const GnssSatellite& satellite);
    void drawLegendSymbols(const Layout& layout);
    void drawSideTexts(WindowRecord& win, const Layout& layout);

    ShownSky shown_;
    std::optional<GnssSky> plotted_; // what the plot shows
    bool plotStale_ = true;          // the plot must be drawn whatever it shows
};

} // namespace zt
