#pragma once

#include "common/gnss_sky.h"
#include "platform/toolkit/widgets/scroll_bar.h"
#include "screen/data_window.h"
#include "screen/shown_sky.h"

#include <optional>
#include <vector>

namespace zt {

// The Satellites window's fixed labels: the counts' and the columns' headings.
std::vector<LabelEntry> satellitesLabels();

// The Satellites window: the counts of satellites used and seen, and every satellite a line
// (system, number, elevation, azimuth, signal with a bar, used), the used ones first, each part
// strongest first; unused ones dimmed. A scroll bar beside the lines scrolls through a sky
// longer than the window: its arrows by a line, its trough by a page, its end boxes to the
// ends. Only the texts and bars that changed are drawn.
class SatellitesWindow final : public DataWindow {
  public:
    SatellitesWindow(WindowManager& windows, PacketDispatch& dispatch);

    void restart() override;
    void redraw(const Rect& area) override;
    void frame() override;
    void click(Point pointer) override;

    // The first satellite shown (0 for the top of the list).
    int firstShown() const { return top_; }

  protected:
    bool shows(const AnnouncedRecord& record) const override {
        return ShownSky::tellsOfSatellites(record);
    }
    void keep(const AnnouncedRecord& record) override;
    void drawValues(WindowRecord& win) override;
    void shownAfresh() override { forgetDrawings(); }

  private:
    // What a line's signal bar shows: its length in pixels and its colour.
    struct DrawnBar {
        int length = 0;
        int colour = 0;
        bool operator==(const DrawnBar&) const = default;
    };

    int visibleLines() const;
    int maxTop() const;
    void drawLine(WindowRecord& win, int line, const GnssSatellite* satellite);
    void drawSignalBar(WindowRecord& win, int line, DrawnBar bar);
    void placeScrollBar(WindowRecord& win);
    void forgetDrawings();

    ShownSky shown_;
    GnssSky listed_; // in list order
    int top_ = 0;
    std::vector<std::optional<DrawnBar>> drawnBars_; // by visible line
    ScrollBar scrollBar_;
    bool scrollBarStale_ = true;
    int scrollBarTop_ = -1; // the top and count the scroll bar shows
    int scrollBarCount_ = -1;
};

} // namespace zt
