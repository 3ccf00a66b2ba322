#pragma once

// The numbers and times of an exported track, written fast enough for a million points.

#include "common/packet_records.h"

#include <string>

namespace zt {

// Degrees with nine decimals (a tenth of a millimetre on the ground): "37.258402700".
std::string degreesText(double degrees);
// The same appended to `out`.
void appendDegrees(std::string& out, double degrees);
// A value in fixed notation with `decimals` decimals appended to `out`, rounded as printf's
// "%.*f" rounds, without printf's cost for each point.
void appendFixed(std::string& out, double value, int decimals);

// Whether the date and time record holds a real calendar date and a time of day.
bool isCalendarTime(const DateTimeRecord& time);
// "1993-01-15 12:30:45", whatever the fields hold.
std::string dateTimeText(const DateTimeRecord& time);
// "1993-01-15T12:30:45Z", for a record that isCalendarTime accepts.
std::string isoTime(const DateTimeRecord& time);

} // namespace zt
