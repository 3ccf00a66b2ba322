#pragma once

#include "common/status_format.h"
#include "platform/clock/clock.h"
#include "platform/toolkit/drawing/rect.h"
#include "screen/data_window.h"
#include "screen/disk_space.h"
#include "screen/status_gauge.h"
#include "screen/texts_of.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zt {

// What the Status window shows, read afresh at every update.
struct StatusValues {
    bool replay = false;        // the link replays a log (or will, once opened)
    std::string logDisplayName; // the log file's name without its folders
    std::string logPath;        // the log file as it is opened: measured by the gauge
    std::int32_t packetCount = 0;
    std::int32_t throttlePercent = 0; // the replay speed
    std::int64_t logBytes = 0;        // written so far (live) or read so far (replay)
    StatusModeFlags mode{};           // a silent receiver, a position no longer current
};

using StatusSource = std::function<StatusValues()>;

// The Status window's fixed labels (the gauge's label changes with the mode and is drawn with
// the values).
std::vector<LabelEntry> statusLabels();

// The Status window: mode, log file, record count, a usage gauge and, in replay, the replay
// speed. It is redrawn on every packet and by the commands that change what it shows (see
// refreshStatusWindow), and draws its values on every opening. The gauge shows how full the
// disk holding the log is (live, recomputed every 5 seconds) or how much of the replayed file
// has been read (every second).
class StatusWindow final : public DataWindow {
  public:
    StatusWindow(WindowManager& windows, PacketDispatch& dispatch, StatusSource values,
                 const Clock& clock, const DiskSpace& disk);

    // After a Restart the labels and values are drawn afresh and the gauge is computed at once.
    void restart() override;

  protected:
    // Every record counts, and so does every change a command makes.
    bool shows(const AnnouncedRecord&) const override { return true; }
    void drawValues(WindowRecord& win) override;
    // Shown again, the window draws its gauge with its values at once, not only once the
    // gauge's interval has passed.
    void shownAfresh() override { schedule_.restart(); }

  private:
    void updateGauge(WindowRecord& win, const StatusValues& values);
    bool gaugeClear(const WindowRecord& win, const GaugeLayout& gauge) const;
    void drawGauge(const GaugeLayout& gauge, double fraction);

    StatusSource values_;
    const Clock& clock_;
    const DiskSpace& disk_;
    GaugeSchedule schedule_;
    TextsOf<std::string, std::string> nameText_;
    TextsOf<std::int32_t, std::string> speedText_;
    // Where the gauge's label was last drawn (window coordinates): the gauge follows it.
    Rect gaugeLabel_{};
    bool gaugeLabelDrawn_ = false;
};

// Draws the Status window's values again, when it exists, after a command changed one of them
// (a new log file, the mode, the replay speed).
void refreshStatusWindow(WindowManager& windows);

} // namespace zt
