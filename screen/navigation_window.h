#pragma once

#include "common/navigation_format.h"
#include "common/packet_records.h"
#include "screen/data_window.h"
#include "screen/texts_of.h"

#include <string>
#include <vector>

namespace zt {

// The Navigation Data window's fixed labels.
std::vector<LabelEntry> navigationLabels();

// The Navigation Data window: the receiver's latest date and time, position, altitude, speed
// and heading, redrawn whenever a date and time record or a position arrives, and when the
// position stops or starts being current: a position no longer current is shown dimmed until
// the next one. Its values first appear with
// the first packet, and on every later opening.
class NavigationWindow final : public DataWindow {
  public:
    NavigationWindow(WindowManager& windows, PacketDispatch& dispatch);

  protected:
    bool shows(const AnnouncedRecord& record) const override;
    void keep(const AnnouncedRecord& record) override;
    void drawValues(WindowRecord& win) override;

  private:
    DateTimeRecord dateTime_;
    PositionRecord position_;
    bool positionLost_ = false;
    // Positions alike to the bit: 0.0 and -0.0 compare equal, yet an altitude of -0.0 reads
    // "-0.00".
    struct SamePosition {
        bool operator()(const PositionRecord& a, const PositionRecord& b) const;
    };
    TextsOf<DateTimeRecord, std::string> utc_;
    TextsOf<PositionRecord, PositionTexts, SamePosition> positionTexts_;
};

} // namespace zt
