#include "link/gpsd/gpsd_reports.h"

#include "link/gpsd/json_members.h"
#include "link/sky_channels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <vector>

namespace zt {
namespace {

// gpsd's fix status (TPV "status") as the quality indicator of NMEA's GGA, which the fix details
// record holds: 2 differential, 3 RTK fixed, 4 RTK float, 5 and 6 dead reckoning; any other
// status, or none, an autonomous fix.
std::uint8_t fixQualityOf(std::string_view tpv) {
    switch (static_cast<int>(jsonNumberWithin(tpv, "status", 0, 255).value_or(1))) {
    case 2:
        return 2;
    case 3:
        return 4;
    case 4:
        return 5;
    case 5:
    case 6:
        return 6;
    default:
        return 1;
    }
}

bool digitsAt(std::string_view text, std::size_t at, std::size_t count, unsigned& value) {
    if (at + count > text.size())
        return false;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, value);
    return error == std::errc{} && end == text.data() + at + count;
}

// "2014-05-26T08:14:11.000Z", to the second.
bool parseIsoTime(std::string_view text, DateTimeRecord& dateTime) {
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || text[10] != 'T' ||
        text[13] != ':' || text[16] != ':' || !digitsAt(text, 0, 4, year) ||
        !digitsAt(text, 5, 2, month) || !digitsAt(text, 8, 2, day) ||
        !digitsAt(text, 11, 2, hour) || !digitsAt(text, 14, 2, minute) ||
        !digitsAt(text, 17, 2, second) || month < 1 || month > 12 || day < 1 || day > 31 ||
        hour > 23 || minute > 59 || second > 60)
        return false;
    dateTime = {};
    dateTime.year = static_cast<std::uint16_t>(year);
    dateTime.month = static_cast<std::uint8_t>(month);
    dateTime.day = static_cast<std::uint8_t>(day);
    dateTime.hour = static_cast<std::uint8_t>(hour);
    dateTime.minute = static_cast<std::uint8_t>(minute);
    dateTime.second = static_cast<std::uint8_t>(second);
    return true;
}

} // namespace

void GpsdReports::takeReport(std::string_view json) {
    const auto reportClass = jsonMember(json, "class");
    if (reportClass == "TPV")
        takeTpv(json);
    else if (reportClass == "SKY")
        takeSky(json);
}

void GpsdReports::takeTpv(std::string_view json) {
    const std::string_view time = jsonMember(json, "time").value_or("");
    const double mode = jsonNumber(json, "mode").value_or(0);
    const auto lat = jsonNumber(json, "lat");
    const auto lon = jsonNumber(json, "lon");
    const bool fix =
        (mode == 2 || mode == 3) && lat && lon && std::fabs(*lat) <= 90 && std::fabs(*lon) <= 180;
    if (fix && !time.empty() && time == lastFixTime_)
        return; // the same fix again
    // Mode 1 is gpsd's word that the receiver has no fix (0 only that gpsd knows nothing yet).
    if (mode == 1)
        sink_.fixLost();
    if (DateTimeRecord dateTime; parseIsoTime(time, dateTime))
        sink_.fixDateTime(dateTime);
    if (!fix)
        return;
    const bool again = sameFixAgain(time, *lat, *lon);
    // A fix given again keeps its time, or takes the one gpsd has found for it.
    if (!again || !time.empty())
        lastFixTime_ = std::string(time);
    if (again)
        return;
    givenFix_ = true;
    lastLat_ = *lat;
    lastLon_ = *lon;

    FixDetailsRecord details;
    details.fixQuality = fixQualityOf(json);
    auto altitude = jsonNumber(json, "altMSL");
    if (!altitude)
        altitude = jsonNumber(json, "alt");
    if (altitude) {
        details.altitude = *altitude;
        details.present |= FIX_HAS_ALTITUDE;
    }
    if (const auto speed = jsonNumber(json, "speed"); speed && *speed >= 0) {
        details.speed = *speed;
        details.present |= FIX_HAS_SPEED;
    }
    if (const auto track = jsonNumber(json, "track"); track && *track >= 0 && *track < 360) {
        details.heading = *track;
        details.present |= FIX_HAS_HEADING;
    }
    if (haveHdop_) {
        details.hdop = hdop_;
        details.present |= FIX_HAS_HDOP;
    }
    if (haveSatellitesUsed_) {
        details.satellitesUsed = satellitesUsed_;
        details.present |= FIX_HAS_SATELLITES;
    }

    sink_.fixPosition(fixPositionRecord(*lat, *lon, details), details);
}

bool GpsdReports::sameFixAgain(std::string_view time, double lat, double lon) const {
    const bool samePosition = givenFix_ && lat == lastLat_ && lon == lastLon_;
    return samePosition && (time.empty() || lastFixTime_.empty());
}

void GpsdReports::takeSky(std::string_view json) {
    if (const auto hdop = jsonNumber(json, "hdop"); hdop && *hdop >= 0) {
        hdop_ = *hdop;
        haveHdop_ = true;
    }
    const std::vector<std::string_view> objects = jsonObjectList(json, "satellites");
    std::vector<SkySatellite> satellites;
    unsigned used = 0;
    for (std::string_view object : objects) {
        const auto prn = jsonNumberWithin(object, "PRN", 1, 255);
        if (!prn)
            continue;
        SkySatellite satellite;
        satellite.number = static_cast<std::uint16_t>(*prn);
        if (const auto el = jsonNumberWithin(object, "el", 0, 90)) {
            satellite.elevation = static_cast<std::uint8_t>(std::lround(*el));
            satellite.status |= CHANNEL_HAS_POSITION;
        }
        if (const auto ss = jsonNumber(object, "ss"); ss && *ss > 0) {
            satellite.signal = static_cast<std::uint8_t>(std::lround(std::fmin(*ss, 255.0)));
            satellite.status |= CHANNEL_HAS_SIGNAL;
        }
        if (jsonMember(object, "used") == "true") {
            satellite.status |= CHANNEL_USED_IN_FIX;
            ++used;
        }
        satellites.push_back(satellite);
    }
    if (const auto uSat = jsonNumber(json, "uSat"); uSat && *uSat >= 0) {
        satellitesUsed_ = static_cast<std::uint8_t>(std::fmin(*uSat, 255.0));
        haveSatellitesUsed_ = true;
    } else if (!objects.empty()) {
        satellitesUsed_ = static_cast<std::uint8_t>(std::min(used, 255u));
        haveSatellitesUsed_ = true;
    }
    if (!objects.empty())
        sink_.fixChannels(skyChannels(satellites));
}

} // namespace zt
