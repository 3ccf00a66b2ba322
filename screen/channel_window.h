#pragma once

#include "common/channel_format.h"
#include "screen/data_window.h"
#include "screen/texts_of.h"

#include <array>
#include <vector>

namespace zt {

// The Channel Data window's fixed labels: two groups of four rows with a separator between.
std::vector<LabelEntry> channelLabels();

// The Channel Data window: satellite, signal strength, elevation and status of the receiver's
// eight channels, all redrawn whenever a channel status record arrives. A channel without
// a satellite, or one the receiver does not use, is drawn dimmed.
class ChannelWindow final : public DataWindow {
  public:
    ChannelWindow(WindowManager& windows, PacketDispatch& dispatch);

  protected:
    bool shows(const AnnouncedRecord& record) const override {
        return std::holds_alternative<ChannelRecord>(record);
    }
    void keep(const AnnouncedRecord& record) override;
    void drawValues(WindowRecord& win) override;

  private:
    ChannelRecord channels_; // the last channel status
    std::array<TextsOf<ChannelEntry, ChannelTexts>, CHANNEL_COUNT> channelTexts_;
};

} // namespace zt
