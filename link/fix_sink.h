#pragma once

// Where a receiver other than the native one hands on what it reports: the NMEA reader and
// the gpsd client both speak to one, so that both reach the log and the windows the same way.

#include "common/packet_records.h"

namespace zt {

class FixSink {
  public:
    virtual ~FixSink() = default;
    virtual void fixDateTime(const DateTimeRecord& dateTime) = 0;
    // A position with a valid fix: latitude, longitude, altitude above mean sea level (0.0 when
    // the receiver gave none), speed in whole metres per second and heading in whole degrees.
    virtual void fixPosition(const PositionRecord& position, const FixDetailsRecord& details) = 0;
    virtual void fixChannels(const ChannelRecord& channels) = 0;
    // The receiver says it has no fix (an NMEA receiver's void status or zero quality, gpsd's
    // mode 1): the last position is no longer current. Handed on before the epoch's date and
    // time, so that a window redrawn for the time already knows.
    virtual void fixLost() = 0;
};

// Whether every value of the details is one a fix can have; a damaged log record that slipped
// past the 8-bit checksum must not reach the windows (or the whole-unit conversions of the
// position record).
bool plausibleDetails(const FixDetailsRecord& details);
// The details with each value a fix cannot have left out (its bit cleared, the value 0), as a
// receiver's wild value (an altitude of thousands of kilometres) is not shown.
FixDetailsRecord withoutImplausibleValues(FixDetailsRecord details);

// The position record of a fix: latitude and longitude in degrees, the altitude, speed and
// heading from its details (speed and heading in the whole units the record holds).
PositionRecord fixPositionRecord(double lat, double lon, const FixDetailsRecord& details);

} // namespace zt
