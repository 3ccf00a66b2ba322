#pragma once

#include "common/packet_records.h"

#include <string>

namespace zt {

constexpr int CHANNEL_COUNT = 8;

// Where one channel's four values stand: satellite on topRow, signal, elevation and status on
// the rows below, in column `column` (the status one column to its left).
struct ChannelPlace {
    int topRow;
    int column;
};

// Channels 0-3 in the upper group (top row 1), 4-7 in the lower one (top row 5), each group in
// columns 8, 15, 22, 29.
ChannelPlace channelPlace(int channel);

// The texts of one channel, and whether it is shown dimmed: a channel counts only when the
// receiver says it is in use and it has a satellite.
struct ChannelTexts {
    std::string satellite; // satellite number, "%2u"; an empty channel shows 0
    std::string signal;    // "%2d"
    std::string elevation; // "%2u"
    std::string status;    // "x%02x", starting one column left of the others
    bool dimmed;
};

ChannelTexts formatChannel(const ChannelEntry& entry);

} // namespace zt
