#pragma once

#include "common/fix_quality.h"
#include "platform/toolkit/input/event_loop.h"
#include "screen/data_window.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace zt {

class Toolkit;

// The Fix window's fixed labels.
std::vector<LabelEntry> fixLabels();

// How long ago, on the program's clock, the last fix came: "12 s", "5 min", "3 h".
std::string fixAgeText(std::int64_t milliseconds);

// The Fix window: the fix's mode, the satellites used and seen, the dilutions of precision,
// the receiver's error estimates, the altitudes above mean sea level and above the ellipsoid,
// and how long ago the last fix came, so that a fix that is 2D, old or poor shows as such (in
// the warning colour). A value the receiver did not give stays blank. The age counts on while
// the window is open, also when nothing comes.
class FixWindow final : public DataWindow {
  public:
    FixWindow(WindowManager& windows, PacketDispatch& dispatch, Toolkit& toolkit);
    ~FixWindow() override;

    void restart() override;
    void close() override;

  protected:
    // The quality records, the positions (a fix's time) and every other record, on which the
    // age is drawn anew.
    bool shows(const AnnouncedRecord&) const override { return true; }
    void keep(const AnnouncedRecord& record) override;
    void drawValues(WindowRecord& win) override;
    void shownAfresh() override;

  private:
    void drawValue(WindowRecord& win, const ValueField& field, const std::string& text, bool warn);
    // Draws the age again a second from now, while the window is open.
    void scheduleAgeTick();

    Toolkit& toolkit_;
    std::optional<FixQuality> quality_;
    std::optional<std::int64_t> lastFixAt_; // program clock, milliseconds
    TimerId ageTimer_ = 0;
};

} // namespace zt
