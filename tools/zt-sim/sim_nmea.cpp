#include "tools/zt-sim/sim_nmea.h"

#include "common/geodesy.h"
#include "common/packet_records.h"
#include "link/nmea/nmea_sentence.h"
#include "tools/zt-sim/sim_sky.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <iterator>
#include <vector>

namespace zt::sim {
namespace {

constexpr double KNOTS_PER_METRE_PER_SECOND = 3600.0 / 1852.0;
constexpr double GEOID_SEPARATION = 47.0; // metres, a plausible value for the default point

// Cuts the result at 127 characters, so longer sentences are joined from several calls. The values
// go straight to snprintf and must match the pattern's types.
std::string format(const char* pattern, auto... values) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, values...);
    return text;
}

// ddmm.mmmmm and dddmm.mmmmm with the hemisphere letter.
std::string angle(double degrees, int degreeDigits, char positive, char negative) {
    // 51.4779 gives 51 and 0.4779 * 60 = 28.674, printed as 5128.67400,N; -0.0015 with three
    // digits gives 00000.09000,W.
    const double magnitude = std::fabs(degrees);
    int whole = static_cast<int>(magnitude);
    double minutes = (magnitude - whole) * 60.0;
    if (minutes >= 59.999995) { // would print as 60.00000
        minutes = 0.0;
        ++whole;
    }
    return format("%0*d%08.5f,%c", degreeDigits, whole, minutes, degrees < 0 ? negative : positive);
}

// How each system's sentences speak of it: the GSV talker, GSA's system id and the signal
// its GSV series gives (GPS L1 C/A, GLONASS G1 C/A, Galileo E1, BeiDou B1I).
struct SystemSentences {
    GnssSystem system;
    const char* talker;
    int systemId;
    int signalId;
};
constexpr SystemSentences SYSTEMS[] = {{GnssSystem::gps, "GP", 1, 1},
                                       {GnssSystem::glonass, "GL", 2, 1},
                                       {GnssSystem::galileo, "GA", 3, 7},
                                       {GnssSystem::beidou, "GB", 4, 1}};

std::vector<SimSatellite> satellitesOf(const std::vector<SimSatellite>& sky, GnssSystem system) {
    std::vector<SimSatellite> own;
    std::copy_if(sky.begin(), sky.end(), std::back_inserter(own),
                 [&](const SimSatellite& s) { return s.system == system; });
    return own;
}

// The GSV series of one system's satellites, four a message, its signal id last.
std::string gsvSeries(const SystemSentences& system, const std::vector<SimSatellite>& satellites) {
    const int messages = static_cast<int>((satellites.size() + 3) / 4);
    std::string text;
    for (int message = 0; message < messages; ++message) {
        std::string gsv = format("%sGSV,%d,%d,%02d", system.talker, messages, message + 1,
                                 static_cast<int>(satellites.size()));
        for (std::size_t i = message * 4u; i < satellites.size() && i < message * 4u + 4; ++i) {
            const SimSatellite& s = satellites[i];
            gsv += format(",%02d,%02d,%03d,%02d", s.number, s.elevation, s.azimuth, s.snr);
        }
        text += nmeaLine(gsv + format(",%X", system.signalId));
    }
    return text;
}

// One system's GSA: the satellites used in its twelve places, the dilutions, its system id.
std::string gsa(const SystemSentences& system, const std::vector<SimSatellite>& satellites,
                bool fix, double hdop) {
    std::string used;
    int places = 0;
    for (const SimSatellite& s : satellites) {
        if (fix && s.used && places < 12) {
            used += format("%02d,", s.number);
            ++places;
        }
    }
    for (; places < 12; ++places)
        used += ",";
    const std::string dops =
        fix ? format("%.1f,%.1f,%.1f", hdop * 1.3, hdop, hdop * 0.9) : "99.9,99.9,99.9";
    return nmeaLine(format("GNGSA,A,%d,", fix ? 3 : 1) + used + dops +
                    format(",%d", system.systemId));
}

} // namespace

NmeaTalker::NmeaTalker(ReceiverModel& model, const NmeaOptions& options, Send send)
    : model_(model), options_(options), send_(std::move(send)) {}

bool NmeaTalker::inOutage(double seconds) const {
    return options_.outageSeconds > 0 && seconds >= options_.outageStart &&
           seconds < options_.outageStart + options_.outageSeconds;
}

void NmeaTalker::tick(std::int64_t ms) {
    // nextEpoch_ starts at 0, so the first tick sends at once; a tick sends one epoch at most,
    // however late it comes.
    if (ms < nextEpoch_)
        return;
    const std::string text = epoch(static_cast<double>(ms) / 1000);
    send_(Bytes(text.begin(), text.end()));
    // Counting from the due time stops lateness adding up: an epoch due at 1000 but sent at 1010
    // is followed by one at 2000. If the one due at 2000 is sent only at 5300, the next is at 6300
    // and the missed ones are dropped.
    nextEpoch_ += options_.interval;
    if (nextEpoch_ <= ms) // after a stall, keep the rhythm from now on
        nextEpoch_ = ms + options_.interval;
}

std::string NmeaTalker::epoch(double seconds) {
    // The model's position packet is the one source of the simulated fix.
    double radians[2];
    const Bytes position = model_.positionData(seconds);
    std::memcpy(radians, position.data(), sizeof radians);
    const double lat = radians[0] * RAD_TO_DEG;
    const double lon = radians[1] * RAD_TO_DEG;
    double speed = 0.0;
    double heading = 0.0;
    if (moved_ && seconds > lastSeconds_) {
        const double north = (lat - lastLat_) * METRES_PER_DEGREE;
        const double east = (lon - lastLon_) * METRES_PER_DEGREE * std::cos(lat * DEG_TO_RAD);
        speed = std::hypot(north, east) / (seconds - lastSeconds_);
        heading = std::atan2(east, north) * RAD_TO_DEG;
        if (heading < 0)
            heading += 360.0;
    }
    moved_ = true;
    lastLat_ = lat;
    lastLon_ = lon;
    lastSeconds_ = seconds;
    const double altitude = options_.altitude + 3.0 * std::sin(seconds / 60.0);

    const Bytes dateTime = model_.dateTimeData(seconds);
    DateTimeRecord when;
    std::memcpy(&when, dateTime.data(), sizeof when);
    // The hundredths keep the fixes of a receiver faster than 1 Hz apart: each has a time of
    // its own, as the reader needs to tell one epoch from the next.
    const int hundredths = static_cast<int>((seconds - std::floor(seconds)) * 100);
    const std::string time =
        format("%02u%02u%02u.%02d", when.hour, when.minute, when.second, hundredths);
    const std::string date = format("%02u%02u%02u", when.day, when.month, when.year % 100);
    const std::string zda =
        nmeaLine("GNZDA," + time +
                 format(",%02u,%02u,%04u,00,00", when.day, when.month, unsigned{when.year}));

    const bool fix = !inOutage(seconds);
    const std::vector<SimSatellite> sky =
        multiSystemSky(seconds, options_.skyPeriod, model_.random());
    const int usedCount = fix ? static_cast<int>(std::count_if(
                                    sky.begin(), sky.end(), [](const auto& s) { return s.used; }))
                              : 0;
    const double hdop = usedCount > 0 ? 0.5 + 6.0 / usedCount : 99.9;

    std::string text;
    if (fix) {
        text += nmeaLine("GNGGA," + time + "," + angle(lat, 2, 'N', 'S') + "," +
                         angle(lon, 3, 'E', 'W') + format(",1,%02d,", usedCount) +
                         format("%.1f,%.1f,M,%.1f,M,,", hdop, altitude, GEOID_SEPARATION));
    } else {
        text += nmeaLine("GNGGA," + time + ",,,,,0,00,99.9,,M,,M,,");
    }
    for (const SystemSentences& system : SYSTEMS)
        text += gsa(system, satellitesOf(sky, system.system), fix, hdop);
    for (const SystemSentences& system : SYSTEMS)
        text += gsvSeries(system, satellitesOf(sky, system.system));
    if (!fix) {
        text += nmeaLine("GNRMC," + time + ",V,,,,,,," + date + ",,,N");
        text += nmeaLine("GNVTG,,T,,M,,N,,K,N");
        return text + zda;
    }
    // The error estimates grow with the dilution: metres of one standard deviation.
    const double deviation = 1.2 * hdop;
    text += nmeaLine("GNGST," + time +
                     format(",%.1f,%.1f,%.1f,%.1f,%.1f,%.1f,%.1f", deviation * 1.4, deviation * 1.2,
                            deviation * 0.8, 35.0, deviation, deviation * 0.9, deviation * 1.8));
    const double knots = speed * KNOTS_PER_METRE_PER_SECOND;
    text +=
        nmeaLine("GNRMC," + time + ",A," + angle(lat, 2, 'N', 'S') + "," + angle(lon, 3, 'E', 'W') +
                 format(",%.2f,%.1f,", knots, heading) + date + ",,,A");
    text += nmeaLine(format("GNVTG,%.1f,T,,M,%.2f,N,%.2f,K,A", heading, knots, speed * 3.6));
    return text + zda;
}

} // namespace zt::sim
