#pragma once

// Which files Open... lists beside the logs: captures of other receivers, found by their
// content among the names such captures are kept under.

#include <string>
#include <string_view>

namespace zt {

// The wildcard that lists the logs, which the dialog opens with.
constexpr std::string_view LOG_WILDCARD = "*.LOG";

// Whether a file belongs in the list of the logs as a capture: the wildcard is the logs' own, the
// file is named *.nmea, *.nma, *.txt or *.json (a *.log the wildcard lists already), and it holds
// NMEA sentences or gpsd's reports.
bool listedAsCapture(std::string_view wildcard, const std::string& path);

} // namespace zt
