#pragma once

#include <cstdint>
#include <string>

namespace zt {

// Where the Status window's values stand (row, column), all in column 12.
constexpr int STATUS_VALUE_COLUMN = 12;
constexpr int STATUS_MODE_ROW = 1;
constexpr int STATUS_NAME_ROW = 2;
constexpr int STATUS_COUNT_ROW = 3;
constexpr int STATUS_GAUGE_ROW = 4; // the gauge label's row; the gauge follows the label
constexpr int STATUS_GAUGE_LABEL_COLUMN = 2;
constexpr int STATUS_SPEED_ROW = 5;

// What the Mode field tells besides the mode itself.
struct StatusModeFlags {
    bool silent = false; // live, and the receiver is silent or gone
    bool noFix = false;  // the last position shown is no longer current
};

// "LIVE  " or "REPLAY"; "NODATA" while a live receiver is silent or gone, else "NO FIX" while
// the position shown is not current: the blanks after the shorter word cover the longer ones.
std::string statusModeText(bool replay, StatusModeFlags flags = {});

// The name the window shows for a log file's path: the part after its last '/' (the whole
// path when it has none), so that the name is not pushed out of the window by its folders.
std::string logDisplayNameOf(const std::string& path);

// The log file name in code page 437, padded to the 14 characters the window has room for (a
// longer name is cut by the window's text drawing to 11 characters and "..").
std::string statusNameText(const std::string& logDisplayName);

// The record count, left aligned in 8 characters.
std::string statusCountText(std::int32_t packetCount);

// The replay speed in per cent, left aligned in 5 characters before the "%" label.
std::string statusSpeedText(std::int32_t throttlePercent);

// Five blanks: erases the replay speed once the window shows the live gauge.
inline constexpr const char* STATUS_SPEED_BLANK = "     ";

} // namespace zt
