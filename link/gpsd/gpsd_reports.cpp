/*
 * Merges TPV reports into one fix at a time and passes finished fixes, along with the channels of
 * SKY reports, to the sink. A TPV report joins the fix being gathered, is dropped as a repeat of
 * the one last handed on, or closes the gathered fix and starts another. SKY channels go to the
 * sink at once, but the dilution and satellite count are held and copied into the next fix when it
 * starts. Nothing here runs a timer: a fix whose window has passed waits for the caller to ask, or
 * for a report of another fix.
 */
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
// status an autonomous fix.
std::uint8_t fixQualityOf(double status) {
    // The caller admits only 0 to 255, so the cast cannot overflow. The two scales cross over:
    // status 3 becomes quality 4, and status 4 becomes 5.
    switch (static_cast<int>(status)) {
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

// Succeeds only when all `count` characters are digits: from_chars accepts no sign or space for an
// unsigned value, and on text such as "5:" it stops early, short of the expected end.
bool digitsAt(std::string_view text, std::size_t at, std::size_t count, unsigned& value) {
    if (at + count > text.size())
        return false;
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, value);
    return error == std::errc{} && end == text.data() + at + count;
}

// "2014-05-26T08:14:11.000Z", to the second.
bool parseIsoTime(std::string_view text, DateTimeRecord& dateTime) {
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Twenty characters are the 19 up to the seconds and at least one more, such as the Z; a
    // fraction of a second is ignored. Second 60 passes because UTC has leap seconds. The size is
    // tested first, so the fixed indexes stay inside the text, and an empty time simply fails.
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

void GpsdReports::takeReport(std::string_view json, std::optional<std::int64_t> arrivedMs) {
    const auto reportClass = jsonMember(json, "class");
    if (reportClass == "TPV")
        takeTpv(json, arrivedMs);
    else if (reportClass == "SKY")
        takeSky(json);
}

void GpsdReports::reset() {
    gathering_.reset();
    handedOn_.reset();
}

std::optional<std::int64_t> GpsdReports::fixDue() const {
    // A fix gathered without an arrival time has no due moment; it waits for another fix or a
    // flush. One that began at 10000 ms is due at 10600.
    if (!gathering_ || !gathering_->firstMs)
        return std::nullopt;
    return *gathering_->firstMs + FIX_MERGE_MS;
}

void GpsdReports::handOnDue(std::int64_t nowMs) {
    if (const auto due = fixDue(); due && nowMs >= *due)
        handOn();
}

bool GpsdReports::sameFix(const Fix& fix, std::string_view time, std::optional<double> lat,
                          std::optional<double> lon, std::optional<std::int64_t> arrivedMs) {
    // Two known times settle the question alone, however far apart the reports arrive and whatever
    // their positions.
    if (!time.empty() && !fix.time.empty())
        return time == fix.time;
    // A report without a time, or a fix without one yet: the same fix when it comes soon enough
    // and, where both have a place, at the same place.
    if (arrivedMs && fix.firstMs && *arrivedMs - *fix.firstMs > FIX_MERGE_MS)
        return false;
    return !lat || !fix.lat || (*lat == *fix.lat && *lon == *fix.lon);
}

void GpsdReports::takeTpv(std::string_view json, std::optional<std::int64_t> arrivedMs) {
    const std::string_view time = jsonMember(json, "time").value_or("");
    const auto mode = jsonNumber(json, "mode");
    auto lat = jsonNumber(json, "lat");
    auto lon = jsonNumber(json, "lon");
    const bool fix =
        (mode == 2 || mode == 3) && lat && lon && std::fabs(*lat) <= 90 && std::fabs(*lon) <= 180;
    if (!fix) {
        lat.reset();
        lon.reset();
    }
    // With nothing being gathered, a late report may still belong to the fix just handed on, and
    // starting a new one from it would deliver that fix twice.
    if (!gathering_ || !sameFix(*gathering_, time, lat, lon, arrivedMs)) {
        if (!gathering_ && handedOn_ && sameFix(*handedOn_, time, lat, lon, arrivedMs))
            return; // the fix handed on last, reported again
        handOn();
        // handOn has just remembered the fix it closed. Forgetting it here means the remembered
        // fix is only ever one that no newer fix has followed.
        handedOn_.reset(); // another fix has come since
        gathering_ = Fix{};
        gathering_->firstMs = arrivedMs;
        // The dilution and the count of the satellites used are those of the SKY report before
        // the fix's first report: one after it may already be of the next epoch.
        gathering_->hdop = hdop_;
        gathering_->satellitesUsed = satellitesUsed_;
    }

    Fix& gathered = *gathering_;
    if (!time.empty())
        gathered.time = std::string(time);
    // Mode 1 is gpsd's word that the receiver has no fix (0 only that gpsd knows nothing yet).
    if (mode && *mode >= 1 && *mode <= 3)
        gathered.mode = static_cast<int>(*mode);
    // Latitude and longitude are replaced only as a checked pair, so a report without a valid
    // position keeps the place already gathered.
    if (fix) {
        gathered.lat = lat;
        gathered.lon = lon;
    }
    if (const auto altitude = jsonNumber(json, "altMSL"))
        gathered.altitude = altitude;
    else if (const auto plain = jsonNumber(json, "alt"))
        gathered.altitude = plain;
    if (const auto speed = jsonNumber(json, "speed"); speed && *speed >= 0)
        gathered.speed = speed;
    // The range is half open: 359.9 is taken, while 360 is ignored and leaves the earlier track.
    if (const auto track = jsonNumber(json, "track"); track && *track >= 0 && *track < 360)
        gathered.track = track;
    if (const auto status = jsonNumberWithin(json, "status", 0, 255))
        gathered.quality = fixQualityOf(*status);
}

void GpsdReports::handOn() {
    if (!gathering_)
        return;
    // Works on a copy, with the fix already moved to handedOn_, so the gathering state is settled
    // before the sink is called.
    const Fix fix = *gathering_;
    handedOn_ = gathering_;
    gathering_.reset();
    // A lost fix still passes on its date and time below, then stops at the mode test. Mode 0 also
    // stops there, but without reporting a loss.
    if (fix.mode == 1)
        sink_.fixLost();
    if (DateTimeRecord dateTime; parseIsoTime(fix.time, dateTime))
        sink_.fixDateTime(dateTime);
    if (fix.mode < 2 || !fix.lat || !fix.lon)
        return;

    // Each optional value sets its own bit in `present`, so a reader can tell a missing value from
    // a measured zero.
    FixDetailsRecord details;
    details.fixQuality = fix.quality;
    // (The record is packed: its fields are set by value, never through a reference.)
    if (fix.altitude) {
        details.altitude = *fix.altitude;
        details.present |= FIX_HAS_ALTITUDE;
    }
    if (fix.speed) {
        details.speed = *fix.speed;
        details.present |= FIX_HAS_SPEED;
    }
    if (fix.track) {
        details.heading = *fix.track;
        details.present |= FIX_HAS_HEADING;
    }
    if (fix.hdop) {
        details.hdop = *fix.hdop;
        details.present |= FIX_HAS_HDOP;
    }
    if (fix.satellitesUsed) {
        details.satellitesUsed = *fix.satellitesUsed;
        details.present |= FIX_HAS_SATELLITES;
    }
    sink_.fixPosition(fixPositionRecord(*fix.lat, *fix.lon, details), details);
}

void GpsdReports::takeSky(std::string_view json) {
    // A report without a usable dilution keeps the one from an earlier SKY report.
    if (const auto hdop = jsonNumber(json, "hdop"); hdop && *hdop >= 0) {
        hdop_ = *hdop;
    }
    const std::vector<std::string_view> objects = jsonObjectList(json, "satellites");
    std::vector<SkySatellite> satellites;
    unsigned used = 0;
    for (std::string_view object : objects) {
        // An entry whose PRN is missing or outside 1 to 255 is left out of both the channels and
        // the count of used satellites.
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
            // The signal is capped before the narrowing cast: 300 becomes 255 instead of wrapping
            // to 44.
            satellite.signal = static_cast<std::uint8_t>(std::lround(std::fmin(*ss, 255.0)));
            satellite.status |= CHANNEL_HAS_SIGNAL;
        }
        if (jsonMember(object, "used") == "true") {
            satellite.status |= CHANNEL_USED_IN_FIX;
            ++used;
        }
        satellites.push_back(satellite);
    }
    // gpsd's own count wins over the one made here. With neither a count nor a satellite list, the
    // earlier number stays, so a SKY report carrying only dilutions does not reset it to zero.
    if (const auto uSat = jsonNumber(json, "uSat"); uSat && *uSat >= 0) {
        satellitesUsed_ = static_cast<std::uint8_t>(std::fmin(*uSat, 255.0));
    } else if (!objects.empty()) {
        satellitesUsed_ = static_cast<std::uint8_t>(std::min(used, 255u));
    }
    // Without satellites the sink is not called, so such a report does not replace the channels it
    // was given before.
    if (!objects.empty())
        sink_.fixChannels(skyChannels(satellites));
}

} // namespace zt
